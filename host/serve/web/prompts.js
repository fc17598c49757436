// The host's modal alerts and yes/no questions, with the plug-in's texts, and the name asked for
// by Open and Save As. While one is up the rest of the page takes no input.

export function createPrompts({ onAnswer }) {
  const layer = document.getElementById("prompt-layer");
  const text = document.getElementById("prompt-text");
  const yes = document.getElementById("prompt-yes");
  const no = document.getElementById("prompt-no");
  const ok = document.getElementById("prompt-ok");
  let kind = null;

  function show(message) {
    kind = message.kind;
    text.textContent = message.text;
    const question = kind === "question";
    yes.hidden = !question;
    no.hidden = !question;
    ok.hidden = question;
    layer.hidden = false;
    (question ? yes : ok).focus();
  }

  function hide() {
    kind = null;
    layer.hidden = true;
  }

  yes.addEventListener("click", () => onAnswer({ t: "answer", yes: true }));
  no.addEventListener("click", () => onAnswer({ t: "answer", yes: false }));
  ok.addEventListener("click", () => onAnswer({ t: "answer" }));
  layer.addEventListener("keydown", (event) => {
    if (event.key === "Escape" && kind === "question") {
      event.preventDefault();
      onAnswer({ t: "answer", yes: false });
    }
  });

  return { show, hide, get open() { return kind !== null; } };
}

// A layer that shows itself until it is answered: wait() shows it and promises the answer,
// finish(value) hides it and gives the answer to whoever waits (a second finish gives nothing).
function answerLayer(layer) {
  let resolve = null;
  function finish(value) {
    layer.hidden = true;
    const done = resolve;
    resolve = null;
    done?.(value);
  }
  function wait() {
    layer.hidden = false;
    return new Promise((r) => (resolve = r));
  }
  return { finish, wait };
}

export function createNamePrompt() {
  const layer = document.getElementById("name-layer");
  const form = document.getElementById("name-form");
  const title = document.getElementById("name-title");
  const input = document.getElementById("name-input");
  const files = document.getElementById("name-files");
  const { finish, wait } = answerLayer(layer);

  form.addEventListener("submit", (event) => {
    event.preventDefault();
    if (input.value) finish(input.value);
  });
  document.getElementById("name-cancel").addEventListener("click", () => finish(null));
  layer.addEventListener("keydown", (event) => {
    if (event.key === "Escape") finish(null);
  });

  // Answers the name, or null when cancelled.
  function ask(heading, names, initial = "") {
    title.textContent = heading;
    input.value = initial;
    files.replaceChildren(
      ...names.map((name) => {
        const item = document.createElement("li");
        item.textContent = name;
        item.addEventListener("click", () => (input.value = name));
        item.addEventListener("dblclick", () => finish(name));
        return item;
      }),
    );
    const answer = wait();
    input.focus();
    return answer;
  }

  return { ask, get open() { return !layer.hidden; } };
}

// The page's own questions (unsaved changes, replacing a file): the text and a row of choices;
// answers the chosen one's id, or null for Escape, which is always the last choice, Cancel.
export function createChoice() {
  const layer = document.getElementById("choice-layer");
  const text = document.getElementById("choice-text");
  const row = document.getElementById("choice-buttons");
  const { finish, wait } = answerLayer(layer);

  layer.addEventListener("keydown", (event) => {
    if (event.key === "Escape") {
      event.preventDefault();
      finish(null);
    }
  });

  function ask(question, choices) {
    finish(null);
    text.textContent = question;
    row.replaceChildren(
      ...choices.map(({ id, label }) => {
        const button = document.createElement("button");
        button.type = "button";
        button.id = `choice-${id}`;
        button.textContent = label;
        button.addEventListener("click", () => finish(id));
        return button;
      }),
    );
    const answer = wait();
    row.firstElementChild?.focus();
    return answer;
  }

  return { ask, get open() { return !layer.hidden; } };
}
