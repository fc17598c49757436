// The pages' scripts never hand outside text to the HTML parser.
import assert from "node:assert/strict";
import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { test } from "node:test";

const root = new URL("..", import.meta.url).pathname;
// Calls that parse text as HTML: no page script may use them, since row texts and IDs come from
// documents (outside input) and must only ever be shown with textContent.
const kParsingSinks = /\b(innerHTML|outerHTML|insertAdjacentHTML|document\.write|createContextualFragment)\b/;

test("no page script uses an HTML-parsing sink", () => {
  const scripts = ["common", "panel", "dialog"].flatMap((folder) =>
    readdirSync(join(root, folder))
      .filter((name) => name.endsWith(".js"))
      .map((name) => join(folder, name)),
  );
  assert.ok(scripts.length >= 8, "the pages' scripts are found");
  for (const script of scripts) assert.doesNotMatch(readFileSync(join(root, script), "utf8"), kParsingSinks, script);
});

test("each page loads its script as a module by a relative address", () => {
  for (const [page, script] of [["panel/index.html", "panel.js"], ["dialog/index.html", "dialog.js"]]) {
    const html = readFileSync(join(root, page), "utf8");
    assert.match(html, new RegExp(`<script type="module" src="${script}"></script>`), page);
  }
});
