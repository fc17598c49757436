// File > "Save session as script…": the host has recorded what was done since the document was
// opened; it writes that as a `zorlat-host run` script under a name in the documents folder.

export function createRecorder({ send, askName, showMessage }) {
  async function save() {
    const name = await askName("Save session as script: a name in the documents folder");
    if (name) send({ t: "menu", item: "saveScript", name });
  }

  function saved(message) {
    showMessage(`Session saved as script ${message.name} (${message.lines} lines): replay it with zorlat-host run in the documents folder`);
  }

  return { save, saved };
}
