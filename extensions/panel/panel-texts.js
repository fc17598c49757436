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
});
