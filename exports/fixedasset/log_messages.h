// The blocks of the error log, as the row and the driver write them. Each
// begins with a line feed; the log adds CR LF after it. The corner brackets
// are the half-width ones.
#pragma once

namespace fixedasset {

inline constexpr char kCodeLengthWarning[] =
    "\n＜WARNING＞\n資産コード｢%s｣は、連携可能最大桁数をオーバーしています。\n"
    "データが、正しく連携されない可能性があります。";
inline constexpr char kCharacterError[] =
    "\n＜ERROR＞\n資産コード｢%s｣には、半角英数以外の文字が使用されています。";
inline constexpr char kDuplicateError[] =
    "\n＜ERROR＞\n資産コード｢%s｣は、他の資産コードと重複してしまいます。";
inline constexpr char kKindWarning[] =
    "\n＜WARNING＞\n資産種類コード｢%d｣は、連携可能最大桁数をオーバーしています。\n"
    "データが、正しく連携されない可能性があります。";
inline constexpr char kNameWarning[] =
    "\n＜WARNING＞\n資産名称｢%s｣は、\n連携可能最大文字数をオーバーしています。\n"
    "超過した文字は、自動的に切り捨てられます。";
inline constexpr char kQuantityWarning[] =
    "\n＜WARNING＞\n数量｢%.2f｣は、連携可能最大桁数をオーバーしています。\n"
    "減価償却データが、正しく連携されない可能性があります。";
inline constexpr char kAmountError[] = "\n＜ERROR＞\n金額｢%s｣は、連携可能最大桁数をオーバーしています。";
inline constexpr char kMemoWarning[] =
    "\n＜WARNING＞\nメモ欄｢%s｣は、\n連携可能最大文字数をオーバーしています。\n"
    "超過した文字は、自動的に切り捨てられます。";
inline constexpr char kBreakdownLimitWarning[] =
    "\n＜WARNING＞\n連携可能な最大内訳件数は99件です。\n100件目から後の内訳は出力されません。";
inline constexpr char kCodeAndNumberWarning[] =
    "\n＜WARNING＞\n資産コード+内訳付番｢%s%s｣は、連携可能最大桁数をオーバーしています。\n"
    "データが、正しく連携されない可能性があります。";
inline constexpr char kBreakdownCharacterError[] =
    "\n＜ERROR＞\n資産コード｢%08s｣には、半角英数以外の文字が使用されています。";
// "資産・内訳コード" with the full-width middle dot, "資産･内訳コード"
// with the half-width one, as the filing program's users know the text.
inline constexpr char kBreakdownDuplicateError[] =
    "\n＜ERROR＞\n資産コード｢%s｣と内訳付番｢%s｣から構成される\n資産・内訳コード｢%08s｣は、\n"
    "他の資産･内訳コードと重複しています。";
inline constexpr char kBreakdownAgainstAssetError[] =
    "\n＜ERROR＞\n資産コード+内訳付番｢%08s｣は、\n資産コード｢%s｣が他の資産コードと重複してしまいます。";
inline constexpr char kBreakdownNameWarning[] =
    "\n＜WARNING＞\n内訳名称｢%s｣は、\n連携可能最大文字数をオーバーしています。\n"
    "超過した文字は、自動的に切り捨てられます。";

}  // namespace fixedasset
