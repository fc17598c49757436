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

// The element of one art (or the ground) as the host sends it in a change; null when the markup
// is not one element.
export function parseArt(markup) {
  const svg = parseSvg(`<svg>${markup}</svg>`);
  return svg?.childElementCount === 1 ? svg.firstElementChild : null;
}
