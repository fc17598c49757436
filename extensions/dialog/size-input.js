// The size dialog's reading of a typed width or height. The plug-in takes whatever number text it
// is sent, so the dialog sends nothing but a positive, finite number in plain decimal.
//
// Accepted: decimal digits with at most one decimal mark, a full stop or a comma ("12", "12.5",
// "12,5", ".5", "12."), an optional leading "+", blanks around it (spaces, tabs, the ideographic
// space), and full-width digits and marks as a Japanese input method types them ("１２．５").
// Refused: empty text, zero, negatives, exponents, grouping ("1 000", "1.000,5"), anything else,
// and a comma followed by exactly three digits ("1,000"): a Japanese reader takes that comma for
// thousands, a European one for the decimal mark, so the dialog asks instead of guessing.

const kFullWidth = /[\uFF10-\uFF19\uFF0E\uFF0C\uFF0B]/g;
const kBlanksAround = /^[\s\u3000]+|[\s\u3000]+$/g;
const kNumber = /^\+?([0-9]*)(?:([.,])([0-9]*))?$/;

function toHalfWidth(text) {
  return text.replace(kFullWidth, (c) => String.fromCharCode(c.charCodeAt(0) - 0xfee0));
}

// The digits as plain decimal text: no sign, no exponent, no leading or trailing zeros that say
// nothing ("007" is "7", "12.50" is "12.5", ".5" is "0.5").
function plainDecimal(whole, fraction) {
  const integer = whole.replace(/^0+(?=[0-9])/, "") || "0";
  const decimals = fraction.replace(/0+$/, "");
  return decimals ? `${integer}.${decimals}` : integer;
}

// {ok: true, value, text} with the number and the text to send, or {ok: false, reason} with
// "empty", "not-a-number", "ambiguous-comma" or "not-positive".
export function readSize(typed) {
  const text = toHalfWidth(String(typed ?? "")).replace(kBlanksAround, "");
  if (text === "") return { ok: false, reason: "empty" };
  const parts = kNumber.exec(text);
  if (!parts) return { ok: false, reason: "not-a-number" };
  const [, whole, mark = "", fraction = ""] = parts;
  if (whole === "" && fraction === "") return { ok: false, reason: "not-a-number" };
  if (mark === "," && whole !== "" && fraction.length === 3) return { ok: false, reason: "ambiguous-comma" };
  const plain = plainDecimal(whole, fraction);
  const value = Number(plain);
  if (!Number.isFinite(value)) return { ok: false, reason: "not-a-number" };
  if (value <= 0) return { ok: false, reason: "not-positive" };
  return { ok: true, value, text: plain };
}
