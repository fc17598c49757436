// The menu bar: File, Edit and Window. Opening a menu lets the plug-ins update their items
// first, as the application does; the items show the texts and check marks the host reports.

export function createMenus({ menubar, onOpen, onChoose, onSwitch }) {
  const menus = [...menubar.querySelectorAll(".menu")];

  function closeAll() {
    for (const menu of menus) {
      menu.classList.remove("open");
      menu.querySelector(".menu-items").hidden = true;
    }
  }

  for (const menu of menus) {
    const items = menu.querySelector(".menu-items");
    menu.querySelector(".menu-title").addEventListener("click", () => {
      const wasOpen = !items.hidden;
      closeAll();
      if (wasOpen) return;
      onOpen();
      menu.classList.add("open");
      items.hidden = false;
    });
    items.addEventListener("click", (event) => {
      const button = event.target.closest("button[data-item]");
      if (!button || button.disabled) return;
      closeAll();
      onChoose(button.dataset.item);
    });
  }
  document.addEventListener("pointerdown", (event) => {
    if (!menubar.contains(event.target)) closeAll();
  });

  function show(state) {
    const undo = document.getElementById("edit-undo");
    undo.textContent = state.undo.text;
    undo.disabled = !state.undo.enabled;
    const redo = document.getElementById("edit-redo");
    redo.textContent = state.redo.text;
    redo.disabled = !state.redo.enabled;
    const item = document.getElementById("window-panel");
    item.hidden = !state.window;
    if (state.window) {
      item.textContent = state.window.text;
      item.disabled = !state.window.enabled;
      item.classList.toggle("checked", state.window.checked);
      item.setAttribute("aria-checked", String(state.window.checked));
    }
    const hasDocument = state.document !== null;
    document.getElementById("file-save").disabled = !hasDocument;
    document.getElementById("file-save-as").disabled = !hasDocument;
    document.getElementById("file-close").disabled = !hasDocument;
    // The open documents, the current one checked; choosing one makes it current.
    const list = document.getElementById("window-documents");
    list.replaceChildren(
      ...(state.documents ?? []).map((entry) => {
        const button = document.createElement("button");
        button.type = "button";
        button.dataset.serial = String(entry.serial);
        button.textContent = `${entry.name}${entry.modified ? " *" : ""}`;
        button.classList.toggle("checked", entry.current);
        button.setAttribute("aria-checked", String(entry.current));
        button.addEventListener("click", () => {
          closeAll();
          onSwitch(entry.serial);
        });
        return button;
      }),
    );
  }

  return { show, closeAll };
}
