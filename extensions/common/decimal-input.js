// Reading a number the user typed, as a Japanese interface expects it, into the plain ASCII
// decimal text the plug-in reads. The plug-in reads what it cannot parse as 0, so a page sends
// nothing but text that this reader accepted.
//
// Accepted: decimal digits with at most one decimal mark, a full stop or a comma ("12", "12.5",
// "12,5", ".5", "12."), one leading sign ("+" always, "-" where the caller allows it), blanks
// around it (spaces, tabs, the ideographic space), and full-width digits, marks and signs as an
// input method types them ("１２．５", "－３").
// Refused: empty text; a comma followed by exactly three digits ("1,000": digit grouping or a
// decimal mark, nobody can tell); exponents, grouping, units, hexadecimal, anything else; and
// numbers too large to be finite.

const kFullWidth = /[\uFF10-\uFF19\uFF0E\uFF0C\uFF0B\uFF0D]/g;
const kBlanksAround = /^[\s\u3000]+|[\s\u3000]+$/g;
const kNumber = /^([+-]?)([0-9]*)(?:([.,])([0-9]*))?$/;

function toHalfWidth(text) {
  return text.replace(kFullWidth, (c) => String.fromCharCode(c.charCodeAt(0) - 0xfee0));
}

// {ok: true, value, text}: the number and its plain decimal text (no exponent, no "+", no
// leading or trailing zeros beyond one "0"); or {ok: false, reason} with reason "empty",
// "not-a-number", "ambiguous-comma", "negative" or "not-finite".
export function readDecimal(typed, { allowNegative = true } = {}) {
  const text = toHalfWidth(String(typed ?? "")).replace(kBlanksAround, "");
  if (text === "") return { ok: false, reason: "empty" };
  const match = kNumber.exec(text);
  if (!match) return { ok: false, reason: "not-a-number" };
  const [, sign, whole, mark, fraction = ""] = match;
  if (whole === "" && fraction === "") return { ok: false, reason: "not-a-number" };
  if (mark === "," && whole !== "" && fraction.length === 3) return { ok: false, reason: "ambiguous-comma" };
  if (sign === "-" && !allowNegative) return { ok: false, reason: "negative" };
  const integerDigits = whole.replace(/^0+(?=\d)/, "") || "0";
  const fractionDigits = fraction.replace(/0+$/, "");
  const magnitude = fractionDigits ? `${integerDigits}.${fractionDigits}` : integerDigits;
  const value = Number(magnitude);
  if (!Number.isFinite(value)) return { ok: false, reason: "not-finite" };
  const negative = sign === "-" && value !== 0;
  return { ok: true, value: negative ? -value : value, text: negative ? `-${magnitude}` : magnitude };
}
