// What the panel shows the user, in Japanese like the plug-in's own texts.
export const PanelTexts = Object.freeze({
  title: "レイアウト枠",
  listLabel: "レイアウト枠の一覧",
  emptyList: "このドキュメントにはレイアウト枠がありません。",
  rowCount: (count) => `${count} 件`,
  id: "ID",
  x: "X",
  y: "Y",
  width: "幅",
  height: "高さ",
  update: "更新",
  hideAll: "すべて隠す",
  copyList: "一覧を TSV でコピー",
  copied: (count) => `${count} 件をコピーしました。`,
  copyFailed: "コピーできませんでした。",
  // Beside a field whose text the page refused to send, by the reader's reason.
  numberRefused: Object.freeze({
    "empty": "数値を入力してください。",
    "not-a-number": "数値として読めません（例: 12.5、-3）。",
    "ambiguous-comma": "「,」の後の 3 桁は桁区切りか小数点か分かりません。小数点は「.」で入力してください。",
    "not-finite": "値が大きすぎます。",
  }),
  edgeTooFar: "枠の端が大きすぎる値になります。",
});
