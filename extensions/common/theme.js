// Light or dark: the system's choice (prefers-color-scheme), unless the page's address says
// ?theme=light or ?theme=dark, as a host that knows its own interface brightness can ask.
export function applyTheme(doc, search = globalThis.location?.search ?? "") {
  const theme = new URLSearchParams(search).get("theme");
  if (theme === "light" || theme === "dark") doc.documentElement.dataset.theme = theme;
}
