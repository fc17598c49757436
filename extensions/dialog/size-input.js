// The size dialog's reading of a typed width or height: the panel's reading of a typed number
// (common/decimal-input.js), of which the dialog takes only positive numbers. The plug-in takes
// whatever number text it is sent, so the dialog sends nothing but a positive, finite number in
// plain decimal.

import { readDecimal } from "../common/decimal-input.js";

// {ok: true, value, text} with the number and the text to send, or {ok: false, reason} with
// "empty", "not-a-number", "ambiguous-comma" or "not-positive".
export function readSize(typed) {
  const reading = readDecimal(typed, { allowNegative: false });
  if (reading.ok) return reading.value > 0 ? reading : { ok: false, reason: "not-positive" };
  // The dialog reads no minus sign: "-5" is not a size with a wrong sign but no size at all.
  const reasons = { "negative": "not-a-number", "not-finite": "not-a-number" };
  return { ok: false, reason: reasons[reading.reason] ?? reading.reason };
}
