// What the size dialog shows the user, in Japanese like the plug-in's own texts.
export const DialogTexts = Object.freeze({
  title: "レイアウト枠のサイズ",
  width: "幅",
  height: "高さ",
  unit: "pt",
  ok: "OK",
  cancel: "キャンセル",
  problems: Object.freeze({
    empty: (field) => `${field}を入力してください。`,
    "not-a-number": (field) => `${field}には数値を入力してください。`,
    "not-positive": (field) => `${field}には 0 より大きい数値を入力してください。`,
    "ambiguous-comma": (field) =>
      `${field}の「,」が小数点か桁区切りか分かりません。桁区切りを付けずに、小数点は「.」で入力してください。`,
  }),
});
