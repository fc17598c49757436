// The host's picture markup as elements, parsed by the HTML parser, which takes a picture of 10^5
// arts in well under half the time of the XML one. Both read the host's markup alike: it writes
// svg, g, rect, path, text and tspan elements only, with lower-case attribute names (viewBox
// apart, which HTML's parser spells as SVG does), xml:space, and XML's escapes of & < > and ".
// The document parsed into is inert: nothing in it runs or loads.

const kSvgNs = "http://www.w3.org/2000/svg";

// The one svg element the markup holds; null when it holds anything else.
export function parseSvg(markup) {
  const body = new DOMParser().parseFromString(markup, "text/html").body;
  const svg = body.firstElementChild;
  if (body.childElementCount !== 1 || svg.namespaceURI !== kSvgNs || svg.localName !== "svg") return null;
  return svg;
}

// The elements of arts (or the ground) as the host sends them in a change, each markup one
// element, parsed in one document; null when a markup is not one element.
export function parseArts(markups) {
  const body = new DOMParser().parseFromString(markups.map((markup) => `<svg>${markup}</svg>`).join(""), "text/html").body;
  const holders = [...body.children];
  if (holders.length !== markups.length) return null;
  const elements = holders.map((holder) => (holder.localName === "svg" && holder.childElementCount === 1 ? holder.firstElementChild : null));
  return elements.includes(null) ? null : elements;
}
