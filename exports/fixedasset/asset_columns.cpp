// The asset CSV's column table and the two format tables made from it.
#include "asset_columns.h"

#include <cstring>
#include <vector>

#include <win32/mbcs.h>

namespace fixedasset {

namespace {

// Describes every column of the asset CSV in one constant table and derives two format tables from
// it. In the data-row table each column becomes a packed field of a fixed-size record; in the
// header-row table every column is required text as long as its title. Each format table is built
// on first use into a function-local static and handed out as a span, so all callers share one
// copy that lasts until program exit. A column's position in kColumns is its index in both format
// tables and fixes every later offset, so inserting or moving a row shifts the whole record
// layout.
constexpr ColumnKind kText = ColumnKind::Text;
constexpr ColumnKind kInteger16 = ColumnKind::Integer16;
constexpr ColumnKind kInteger32 = ColumnKind::Integer32;
constexpr ColumnKind kNumber = ColumnKind::Number;

// clang-format off
constexpr StAssetColumn kColumns[kAssetColumnCount] = {
    {";資産コード", 8, kText, 0, true}, // 0
    {"分割コード", 2, kText, 0, true}, // 1
    {"資産種類コード", 2, kText, 0, true}, // 2
    {"資産種類名", 20, kText, 0, true}, // 3
    {"償却方法", 10, kText, 0, true}, // 4
    {"資本的支出区分", 16, kText, 0, true}, // 5
    {"本支店コード", 8, kInteger32, 0, true}, // 6
    {"部門コード", 5, kInteger32, 0, true}, // 7
    {"申告先地域コード", 5, kInteger32, 0, true}, // 8
    {"決算書連動先", 18, kText, 0, false}, // 9
    {"資産名称", 32, kText, 0, true}, // 10
    {"構造名", 16, kText, 0, true}, // 11
    {"細目名", 16, kText, 0, true}, // 12
    {"取得年月日", 8, kInteger32, 0, true}, // 13
    {"供用年月日", 8, kInteger32, 0, true}, // 14
    {"数量", 6, kNumber, 2, true}, // 15
    {"単位", 4, kText, 0, true}, // 16
    {"耐用年数", 3, kInteger16, 0, true}, // 17
    {"耐用年数短縮", 18, kText, 0, false}, // 18
    {"耐用年数短縮(保証額未満)[圧縮記帳(引当金・積立金)の場合の償却額計算用]", 1, kText, 0, false}, // 19
    {"耐用年数(地方税計算用)", 3, kInteger16, 0, true}, // 20
    {"償却率", 1, kNumber, 3, true}, // 21
    {"経過措置", 10, kText, 0, false}, // 22
    {"経過リース期間定額法を適用する", 1, kText, 0, false}, // 23
    {"経過リース期間定額法を採用した事業年度(開始)", 8, kInteger32, 0, false}, // 24
    {"経過リース期間定額法を採用した事業年度(終了)", 8, kInteger32, 0, false}, // 25
    {"償却期間の月数", 4, kText, 0, true}, // 26
    {"取得価額(入力)", 1, kText, 0, false}, // 27
    {"取得価額", 12, kText, 0, true}, // 28
    {"圧縮記帳の経理方式", 8, kText, 0, true}, // 29
    {"圧縮記帳額", 12, kText, 0, true}, // 30
    {"期首圧縮記帳引当金残高", 12, kText, 0, true}, // 31
    {"引当金期中取崩額", 12, kText, 0, true}, // 32
    {"差引取得価額", 12, kText, 0, true}, // 33
    {"残存価額 率", 3, kInteger32, 0, true}, // 34
    {"残存価額(入力)", 1, kText, 0, true}, // 35
    {"残存価額", 12, kText, 0, true}, // 36
    {"残存価額(入力)[圧縮記帳(引当金・積立金)の場合の償却額計算用]", 1, kText, 0, false}, // 37
    {"残存価額[圧縮記帳(引当金・積立金)の場合の償却額計算用]", 12, kText, 0, false}, // 38
    {"償却可能限度額 率", 3, kInteger32, 0, true}, // 39
    {"償却可能限度額(入力)", 1, kText, 0, true}, // 40
    {"償却可能限度額", 12, kText, 0, true}, // 41
    {"償却可能限度額(入力)[圧縮記帳(引当金・積立金)の場合の償却額計算用]", 1, kText, 0, false}, // 42
    {"償却可能限度額[圧縮記帳(引当金・積立金)の場合の償却額計算用]", 12, kText, 0, false}, // 43
    {"償却月数(入力)", 1, kText, 0, true}, // 44
    {"償却月数", 2, kInteger16, 0, true}, // 45
    {"相続合併(入力フラグ)", 1, kText, 0, false}, // 46
    {"期首帳簿価額", 12, kText, 0, true}, // 47
    {"期首帳簿価額(償却方法変更・耐用年数短縮・定率法経過措置用)", 12, kText, 0, true}, // 48
    {"期首帳簿価額(〃)[圧縮記帳(引当金・積立金)の場合の償却額計算用]", 12, kText, 0, false}, // 49
    {"残存簿価(入力)", 1, kText, 0, false}, // 50
    {"残存簿価", 12, kText, 0, false}, // 51
    {"改定取得価額(入力)", 1, kText, 0, false}, // 52
    {"改定取得価額", 12, kText, 0, false}, // 53
    {"改定取得価額(入力)[圧縮記帳(引当金・積立金)の場合の償却額計算用]", 1, kText, 0, false}, // 54
    {"改定取得価額[圧縮記帳(引当金・積立金)の場合の償却額計算用]", 12, kText, 0, false}, // 55
    {"償却計算の基礎となる額", 12, kText, 0, true}, // 56
    {"算出償却額(入力)", 1, kText, 0, true}, // 57
    {"算出償却額", 12, kText, 0, true}, // 58
    {"期首償却過不足額", 12, kText, 0, true}, // 59
    {"増加償却割合", 3, kInteger16, 0, true}, // 60
    {"増加償却額(入力)", 1, kText, 0, true}, // 61
    {"増加償却額", 12, kText, 0, true}, // 62
    {"特別償却区分", 4, kText, 0, true}, // 63
    {"摘要条項 条", 10, kText, 0, true}, // 64
    {"摘要条項 項", 10, kText, 0, true}, // 65
    {"特別償却割合", 3, kInteger32, 0, true}, // 66
    {"特別償却金額(入力)", 1, kText, 0, true}, // 67
    {"特別償却金額", 12, kText, 0, true}, // 68
    {"経理処理区分", 6, kText, 0, true}, // 69
    {"当期償却限度額", 12, kText, 0, true}, // 70
    {"当期償却額(入力)", 1, kText, 0, true}, // 71
    {"当期償却額", 12, kText, 0, true}, // 72
    {"償却過不足額", 12, kText, 0, true}, // 73
    {"償却実施率", 3, kInteger32, 0, true}, // 74
    {"事業専用割合(分子)", 3, kNumber, 2, true}, // 75
    {"事業専用割合(分母)", 3, kNumber, 2, true}, // 76
    {"除却年月日", 8, kInteger32, 0, true}, // 77
    {"除却時の計算方法", 14, kText, 0, true}, // 78
    {"除却区分", 6, kText, 0, false}, // 79
    {"除売却価額", 12, kText, 0, false}, // 80
    {"有姿除却年月日", 8, kInteger32, 0, true}, // 81
    {"有姿除却時の計算方法", 14, kText, 0, false}, // 82
    {"有姿除却 処分見込価額", 12, kText, 0, true}, // 83
    {"有姿除却(処分)年月日", 8, kInteger32, 0, true}, // 84
    {"前期除却区分", 1, kText, 0, true}, // 85
    {"期末帳簿価額", 12, kText, 0, true}, // 86
    {"期末引当金額", 12, kText, 0, true}, // 87
    {"償却累計額", 12, kText, 0, true}, // 88
    {"販売管理費(分子)", 3, kNumber, 2, true}, // 89
    {"販売管理費(分母)", 3, kNumber, 2, true}, // 90
    {"販売管理費", 12, kText, 0, true}, // 91
    {"製造原価(分子)", 3, kNumber, 2, true}, // 92
    {"製造原価(分母)", 3, kNumber, 2, true}, // 93
    {"製造原価", 12, kText, 0, true}, // 94
    {"営業外費用(分子)", 3, kNumber, 2, true}, // 95
    {"営業外費用(分母)", 3, kNumber, 2, true}, // 96
    {"営業外費用", 12, kText, 0, true}, // 97
    {"償却資産種類", 16, kText, 0, true}, // 98
    {"地域移動", 1, kText, 0, true}, // 99
    {"地域移動 地域コード(前回)", 8, kText, 0, true}, // 100
    {"償却資産資産コード(入力)", 1, kText, 0, false}, // 101
    {"償却資産資産コード", 20, kText, 0, false}, // 102
    {"償却資産用取得価額 入力フラグ", 1, kText, 0, false}, // 103
    {"償却資産用取得価額 手入力", 12, kText, 0, false}, // 104
    {"種類別明細書取得年月日(入力)", 1, kText, 0, false}, // 105
    {"種類別明細書取得年月日", 8, kText, 0, false}, // 106
    {"取得年月(入力)", 1, kText, 0, false}, // 107
    {"取得年月(元号)", 1, kText, 0, false}, // 108
    {"取得年月", 1, kText, 0, false}, // 109
    {"摘要全資産等(1)", 20, kText, 0, true}, // 110
    {"摘要全資産等(2)", 20, kText, 0, true}, // 111
    {"摘要減少(1)", 20, kText, 0, true}, // 112
    {"摘要減少(2)", 20, kText, 0, true}, // 113
    {"前回申告未実施", 1, kText, 0, false}, // 114
    {"前回の評価額(入力)", 1, kText, 0, true}, // 115
    {"前回の評価額", 12, kText, 0, true}, // 116
    {"今回の評価額(入力)", 1, kText, 0, true}, // 117
    {"今回の評価額", 12, kText, 0, true}, // 118
    {"課税標準の特例(分子)", 1, kInteger16, 0, true}, // 119
    {"課税標準の特例(分母)", 2, kInteger16, 0, true}, // 120
    {"特例の適用終了年度", 6, kText, 0, true}, // 121
    {"増加事由(入力)", 1, kText, 0, false}, // 122
    {"増加事由", 6, kText, 0, true}, // 123
    {"減少事由(入力)", 1, kText, 0, false}, // 124
    {"減少事由", 6, kText, 0, true}, // 125
    {"減少区分(入力)", 1, kText, 0, false}, // 126
    {"減少区分", 4, kText, 0, true}, // 127
    {"当期減損処理設定", 1, kText, 0, false}, // 128
    {"減損年月日(当期)", 8, kInteger32, 0, false}, // 129
    {"減損損失計上(当期)", 16, kText, 0, false}, // 130
    {"減損前帳簿価額(当期)(入力)", 1, kText, 0, false}, // 131
    {"減損前帳簿価額(当期)", 12, kText, 0, false}, // 132
    {"減損損失額(当期)", 12, kText, 0, false}, // 133
    {"減損後帳簿価額(当期)", 12, kText, 0, false}, // 134
    {"減損後耐用年数(当期)(入力)", 1, kText, 0, false}, // 135
    {"減損後耐用年数(当期)", 12, kText, 0, false}, // 136
    {"減損後償却率(当期)(入力)", 1, kText, 0, false}, // 137
    {"減損後償却率(当期)", 1, kNumber, 3, false}, // 138
    {"減損後残存価額(当期)(入力)", 1, kText, 0, false}, // 139
    {"減損後残存価額(当期)", 12, kText, 0, false}, // 140
    {"減損損失累計額(当期)", 12, kText, 0, false}, // 141
    {"過年度減損処理設定", 1, kText, 0, false}, // 142
    {"最終減損年月日(過年度)", 8, kInteger32, 0, false}, // 143
    {"減損損失計上(過年度)", 16, kText, 0, false}, // 144
    {"減損後帳簿価額(過年度)", 12, kText, 0, false}, // 145
    {"減損損失累計額(過年度)", 12, kText, 0, false}, // 146
    {"減損後耐用年数(過年度)", 4, kInteger32, 0, false}, // 147
    {"減損後償却率(過年度)(入力)", 1, kText, 0, false}, // 148
    {"減損後償却率(過年度)", 1, kNumber, 3, false}, // 149
    {"減損後残存価額(過年度)(入力)", 1, kText, 0, false}, // 150
    {"減損後残存価額(過年度)", 12, kText, 0, false}, // 151
    {"減損後改定取得価額(過年度)", 12, kText, 0, false}, // 152
    {"計算の基礎となる額(過年度)(入力)", 1, kText, 0, false}, // 153
    {"計算の基礎となる額(過年度)", 12, kText, 0, false}, // 154
    {"資産グループコード", 5, kInteger32, 0, false}, // 155
    {"経過措置(減損用)", 10, kText, 0, false}, // 156
    {"耐用年数短縮(減損用)", 18, kText, 0, false}, // 157
    {"計算用の帳簿価額", 12, kText, 0, false}, // 158
    {"計算用の耐用年数", 3, kInteger16, 0, false}, // 159
    {"メモ欄上段", 20, kText, 0, true}, // 160
    {"メモ欄中段", 20, kText, 0, true}, // 161
    {"メモ欄下段", 40, kText, 0, false}, // 162
    {"資産除去債務を計上する", 1, kText, 0, false}, // 163
    {"計上年月日", 8, kInteger32, 0, false}, // 164
    {"除去債務_耐用年数(入力)", 1, kText, 0, false}, // 165
    {"除去債務_耐用年数", 4, kInteger16, 0, false}, // 166
    {"見積額", 12, kText, 0, false}, // 167
    {"見積期末調整額", 12, kText, 0, false}, // 168
    {"割引率", 2, kNumber, 4, false}, // 169
    {"資産除去債務(入力)", 1, kText, 0, false}, // 170
    {"資産除去債務", 12, kText, 0, false}, // 171
    {"期首資産除去債務額", 12, kText, 0, false}, // 172
    {"利息費用(入力)", 1, kText, 0, false}, // 173
    {"利息費用", 12, kText, 0, false}, // 174
    {"利息費用 端数処理", 4, kText, 0, false}, // 175
    {"除去債務期末調整額", 12, kText, 0, false}, // 176
    {"過年度除去債務調整あり", 1, kText, 0, false}, // 177
    {"資産除去債務履行費用", 12, kText, 0, false}, // 178
    {"除去債務_取得価額(入力)", 1, kText, 0, false}, // 179
    {"除去債務_取得価額", 12, kText, 0, false}, // 180
    {"除去債務_残存価額(入力)", 1, kText, 0, false}, // 181
    {"除去債務_残存価額", 12, kText, 0, false}, // 182
    {"除去債務_改定取得価額(入力)", 1, kText, 0, false}, // 183
    {"除去債務_改定取得価額", 12, kText, 0, false}, // 184
    {"変更した事業年度開始の日における帳簿価額", 12, kText, 0, false}, // 185
    {"除去債務_期首帳簿価額", 12, kText, 0, false}, // 186
    {"除去債務_当期償却額(入力)", 1, kText, 0, false}, // 187
    {"除去債務_当期償却額", 12, kText, 0, false}, // 188
    {"簿価期末調整額", 12, kText, 0, false}, // 189
    {"割引現在価値 端数処理１", 4, kText, 0, false}, // 190
    {"割引現在価値 端数処理２", 8, kText, 0, false}, // 191
    {"備考上段", 30, kText, 0, false}, // 192
    {"備考下段", 30, kText, 0, false}, // 193
    {"稼働状態(No.1)", 4, kText, 0, false}, // 194
    {"稼働状態(No.2)", 4, kText, 0, false}, // 195
    {"稼働状態(No.3)", 4, kText, 0, false}, // 196
    {"稼働状態(No.4)", 4, kText, 0, false}, // 197
    {"稼働状態(No.5)", 4, kText, 0, false}, // 198
    {"稼働状態(No.6)", 4, kText, 0, false}, // 199
    {"稼働状態(No.7)", 4, kText, 0, false}, // 200
    {"稼働状態(No.8)", 4, kText, 0, false}, // 201
    {"稼働状態(No.9)", 4, kText, 0, false}, // 202
    {"稼働状態(No.10)", 4, kText, 0, false}, // 203
    {"稼働状態(No.11)", 4, kText, 0, false}, // 204
    {"稼働状態(No.12)", 4, kText, 0, false}, // 205
    {"稼働状態(翌期首)", 4, kText, 0, false}, // 206
    {"当期償却額の計上", 8, kText, 0, false}, // 207
    {"月次端数処理", 8, kText, 0, false}, // 208
    {"月次端数計算", 8, kText, 0, false}, // 209
    {"遊休月端数", 10, kText, 0, false}, // 210
    {"資産コード(リース資産)", 12, kText, 0, false}, // 211
    {"分割コード(リース資産)", 4, kText, 0, false}, // 212
    {"資産種類コード(リース資産)", 4, kText, 0, false}, // 213
    {"資産種類名(リース資産)", 20, kText, 0, false}, // 214
    {"資産名称(リース資産)", 50, kText, 0, false}, // 215
    {"リース資産区分", 36, kText, 0, false}, // 216
    {"契約番号", 20, kText, 0, false}, // 217
    {"数量(リース資産)", 6, kNumber, 2, false}, // 218
    {"単位(リース資産)", 4, kText, 0, false}, // 219
    {"支払間隔", 8, kText, 0, false}, // 220
    {"支払回数", 3, kInteger16, 0, false}, // 221
    {"支払区分", 6, kText, 0, false}, // 222
    {"契約開始日", 8, kInteger32, 0, false}, // 223
    {"契約終了日", 8, kInteger32, 0, false}, // 224
    {"支払開始日", 8, kInteger32, 0, false}, // 225
    {"消費税控除", 16, kText, 0, false}, // 226
    {"利息区分", 14, kText, 0, false}, // 227
    {"未経過リース料集計区分", 10, kText, 0, false}, // 228
    {"支払リース料", 12, kText, 0, false}, // 229
    {"外 消費税(支払リース料)", 12, kText, 0, false}, // 230
    {"支払リース料総額(入力)", 1, kText, 0, false}, // 231
    {"支払リース料総額", 12, kText, 0, false}, // 232
    {"外 消費税(支払リース料総額)(入力)", 1, kText, 0, false}, // 233
    {"外 消費税(支払リース料総額)", 12, kText, 0, false}, // 234
    {"残価保証額", 12, kText, 0, false}, // 235
    {"割引率(リース資産)", 2, kNumber, 4, false}, // 236
    {"現在価値", 12, kText, 0, false}, // 237
    {"計上価額(入力)", 1, kText, 0, false}, // 238
    {"計上価額", 12, kText, 0, false}, // 239
    {"期首支払済回数", 3, kInteger16, 0, false}, // 240
    {"期首支払リース料残高", 12, kText, 0, false}, // 241
    {"外 消費税(期首支払リース料残高)", 12, kText, 0, false}, // 242
    {"期首元本相当額", 12, kText, 0, false}, // 243
    {"期首消費税債務", 12, kText, 0, false}, // 244
    {"当期支払リース料", 12, kText, 0, false}, // 245
    {"外 消費税(当期支払リース料)", 12, kText, 0, false}, // 246
    {"年利子率(入力)", 1, kText, 0, false}, // 247
    {"年利子率", 2, kNumber, 4, false}, // 248
    {"当期利息相当額", 12, kText, 0, false}, // 249
    {"消費税債務減少額", 12, kText, 0, false}, // 250
    {"解約年月日", 8, kInteger32, 0, false}, // 251
    {"割引現在価値 端数処理１(リース資産)", 20, kText, 0, false}, // 252
    {"割引現在価値 端数処理２(リース資産)", 8, kText, 0, false}, // 253
    {"本支店コード(リース資産)", 8, kInteger32, 0, false}, // 254
    {"部門コード(リース資産)", 6, kText, 0, false}, // 255
    {"備考１", 40, kText, 0, false}, // 256
    {"備考２", 40, kText, 0, false}, // 257
    {"備考３", 40, kText, 0, false}, // 258
    {"当期支払リース料内訳　入力チェック(1)", 1, kText, 0, false}, // 259
    {"当期支払リース料内訳　支払リース料(1)", 12, kText, 0, false}, // 260
    {"当期支払リース料内訳　外 消費税(支払リース料)(1)", 12, kText, 0, false}, // 261
    {"当期支払リース料内訳　元本返済相当額(1)", 12, kText, 0, false}, // 262
    {"当期支払リース料内訳　消費税債務(1)", 12, kText, 0, false}, // 263
    {"当期支払リース料内訳　入力チェック(2)", 1, kText, 0, false}, // 264
    {"当期支払リース料内訳　支払リース料(2)", 12, kText, 0, false}, // 265
    {"当期支払リース料内訳　外 消費税(支払リース料)(2)", 12, kText, 0, false}, // 266
    {"当期支払リース料内訳　元本返済相当額(2)", 12, kText, 0, false}, // 267
    {"当期支払リース料内訳　消費税債務(2)", 12, kText, 0, false}, // 268
    {"当期支払リース料内訳　入力チェック(3)", 1, kText, 0, false}, // 269
    {"当期支払リース料内訳　支払リース料(3)", 12, kText, 0, false}, // 270
    {"当期支払リース料内訳　外 消費税(支払リース料)(3)", 12, kText, 0, false}, // 271
    {"当期支払リース料内訳　元本返済相当額(3)", 12, kText, 0, false}, // 272
    {"当期支払リース料内訳　消費税債務(3)", 12, kText, 0, false}, // 273
    {"当期支払リース料内訳　入力チェック(4)", 1, kText, 0, false}, // 274
    {"当期支払リース料内訳　支払リース料(4)", 12, kText, 0, false}, // 275
    {"当期支払リース料内訳　外 消費税(支払リース料)(4)", 12, kText, 0, false}, // 276
    {"当期支払リース料内訳　元本返済相当額(4)", 12, kText, 0, false}, // 277
    {"当期支払リース料内訳　消費税債務(4)", 12, kText, 0, false}, // 278
    {"当期支払リース料内訳　入力チェック(5)", 1, kText, 0, false}, // 279
    {"当期支払リース料内訳　支払リース料(5)", 12, kText, 0, false}, // 280
    {"当期支払リース料内訳　外 消費税(支払リース料)(5)", 12, kText, 0, false}, // 281
    {"当期支払リース料内訳　元本返済相当額(5)", 12, kText, 0, false}, // 282
    {"当期支払リース料内訳　消費税債務(5)", 12, kText, 0, false}, // 283
    {"当期支払リース料内訳　入力チェック(6)", 1, kText, 0, false}, // 284
    {"当期支払リース料内訳　支払リース料(6)", 12, kText, 0, false}, // 285
    {"当期支払リース料内訳　外 消費税(支払リース料)(6)", 12, kText, 0, false}, // 286
    {"当期支払リース料内訳　元本返済相当額(6)", 12, kText, 0, false}, // 287
    {"当期支払リース料内訳　消費税債務(6)", 12, kText, 0, false}, // 288
    {"当期支払リース料内訳　入力チェック(7)", 1, kText, 0, false}, // 289
    {"当期支払リース料内訳　支払リース料(7)", 12, kText, 0, false}, // 290
    {"当期支払リース料内訳　外 消費税(支払リース料)(7)", 12, kText, 0, false}, // 291
    {"当期支払リース料内訳　元本返済相当額(7)", 12, kText, 0, false}, // 292
    {"当期支払リース料内訳　消費税債務(7)", 12, kText, 0, false}, // 293
    {"当期支払リース料内訳　入力チェック(8)", 1, kText, 0, false}, // 294
    {"当期支払リース料内訳　支払リース料(8)", 12, kText, 0, false}, // 295
    {"当期支払リース料内訳　外 消費税(支払リース料)(8)", 12, kText, 0, false}, // 296
    {"当期支払リース料内訳　元本返済相当額(8)", 12, kText, 0, false}, // 297
    {"当期支払リース料内訳　消費税債務(8)", 12, kText, 0, false}, // 298
    {"当期支払リース料内訳　入力チェック(9)", 1, kText, 0, false}, // 299
    {"当期支払リース料内訳　支払リース料(9)", 12, kText, 0, false}, // 300
    {"当期支払リース料内訳　外 消費税(支払リース料)(9)", 12, kText, 0, false}, // 301
    {"当期支払リース料内訳　元本返済相当額(9)", 12, kText, 0, false}, // 302
    {"当期支払リース料内訳　消費税債務(9)", 12, kText, 0, false}, // 303
    {"当期支払リース料内訳　入力チェック(10)", 1, kText, 0, false}, // 304
    {"当期支払リース料内訳　支払リース料(10)", 12, kText, 0, false}, // 305
    {"当期支払リース料内訳　外 消費税(支払リース料)(10)", 12, kText, 0, false}, // 306
    {"当期支払リース料内訳　元本返済相当額(10)", 12, kText, 0, false}, // 307
    {"当期支払リース料内訳　消費税債務(10)", 12, kText, 0, false}, // 308
    {"当期支払リース料内訳　入力チェック(11)", 1, kText, 0, false}, // 309
    {"当期支払リース料内訳　支払リース料(11)", 12, kText, 0, false}, // 310
    {"当期支払リース料内訳　外 消費税(支払リース料)(11)", 12, kText, 0, false}, // 311
    {"当期支払リース料内訳　元本返済相当額(11)", 12, kText, 0, false}, // 312
    {"当期支払リース料内訳　消費税債務(11)", 12, kText, 0, false}, // 313
    {"当期支払リース料内訳　入力チェック(12)", 1, kText, 0, false}, // 314
    {"当期支払リース料内訳　支払リース料(12)", 12, kText, 0, false}, // 315
    {"当期支払リース料内訳　外 消費税(支払リース料)(12)", 12, kText, 0, false}, // 316
    {"当期支払リース料内訳　元本返済相当額(12)", 12, kText, 0, false}, // 317
    {"当期支払リース料内訳　消費税債務(12)", 12, kText, 0, false}, // 318
};
// clang-format on

struct FormatTable {
    // One entry per kColumns row, pushed in table order, so entry i describes kColumns[i].
    std::vector<StTAFORMAT> columns;
    // The number of bytes in one whole record, which is the offset reached after the last column.
    size_t recordSize = 0;
};

// The label of a format record: the title, cut on a character boundary.
void SetLabel(StTAFORMAT& format, const char* title)
{
    // _mbsnbcpy copies at most sizeof name - 1 bytes, so longer titles are cut, and it adds no
    // terminator when it cuts. The last byte of name is never written here. The label therefore
    // ends with a zero only because both callers pass a value-initialized StTAFORMAT.
    _mbsnbcpy(format.name, title, sizeof format.name - 1);
}

// Lays the columns end to end in one record. Each field starts where the previous one ended, with
// no alignment padding, and its size follows from its kind rather than from its width alone.
FormatTable MakeAssetRowFormat()
{
    FormatTable table;
    int32_t offset = 0;
    for (const StAssetColumn& column : kColumns) {
        // Value-initialized, so fields the switch does not set, such as decimals for text and
        // integer columns, stay zero.
        StTAFORMAT format{};
        SetLabel(format, column.title);
        // width keeps the CSV width from the table, while size, set below, is the number of bytes
        // the field takes in the record.
        format.width = column.width;
        format.offset = offset;
        format.required = column.required ? 1 : 0;
        // Only text columns get the text type. 16-bit, 32-bit and decimal columns all share the
        // signed type and differ only in size and decimals.
        format.type = column.kind == kText ? kTextColumn : kSignedColumn;
        switch (column.kind) {
            case kText:
                // One byte beyond the width for the terminator: 資産名称, with width 32, takes 33
                // bytes.
                format.size = column.width + 1;
                break;
            // Integer sizes ignore the width: 耐用年数, with width 3, takes 2 bytes, and 本支店コード, with
            // width 8, takes 4.
            case kInteger16:
                format.size = 2;
                break;
            case kInteger32:
                format.size = 4;
                break;
            case kNumber:
                // Decimal columns always take 8 bytes whatever their width, and they carry their
                // decimals from the table: 2 for 数量, 3 for 償却率, 4 for 割引率.
                format.size = 8;
                format.decimals = column.decimals;
                break;
        }
        // Worked from the top of the table: 資産コード starts at 0 and takes 9 bytes, 分割コード starts at 9
        // and takes 3, 資産種類コード at 12 takes 3, 資産種類名 at 15 takes 21, 償却方法 at 36 takes 11, 資本的支出区分
        // at 47 takes 17, and 本支店コード starts at 64 with 4. Further on, the 8-byte 数量 begins at 170,
        // which is not a multiple of 8.
        offset += format.size;
        table.columns.push_back(format);
    }
    // The final offset is the sum of all field sizes, and AssetRowRecordSize hands it out.
    table.recordSize = static_cast<size_t>(offset);
    return table;
}

// Describes the header row: each cell is a required text field exactly as long as its column's
// title. The header row therefore has the same column count and order as the data rows.
FormatTable MakeTitleRowFormat()
{
    FormatTable table;
    int32_t offset = 0;
    for (const StAssetColumn& column : kColumns) {
        StTAFORMAT format{};
        // Labels are cut the same way as in the data table, so both tables carry identical names
        // for each column.
        SetLabel(format, column.title);
        // Width is the title's length in bytes from strlen, not in characters, and it is not
        // limited by the label size. A title of n double-byte characters gets width 2n and size 2n
        // + 1 even when its label is cut. Column 0's leading ';' counts toward its width.
        format.width = static_cast<int32_t>(std::strlen(column.title));
        format.size = format.width + 1;
        format.offset = offset;
        format.type = kTextColumn;
        // Every header cell is required, whatever the column's own required flag says.
        format.required = 1;
        offset += format.size;
        table.columns.push_back(format);
    }
    // Unlike the data record, this size depends only on the title lengths: their sum plus one
    // terminator byte per column.
    table.recordSize = static_cast<size_t>(offset);
    return table;
}

// Built on the first call and reused afterwards. C++ initializes a function-local static once,
// even when threads race to make the first call.
const FormatTable& AssetRowTable()
{
    // Never changed after construction, so the spans handed out below keep pointing at the same
    // elements until program exit.
    static const FormatTable table = MakeAssetRowFormat();
    return table;
}

// Built once in the same way, independently of the data-row table, so either table can be built
// first.
const FormatTable& TitleRowTable()
{
    static const FormatTable table = MakeTitleRowFormat();
    return table;
}

}  // namespace

std::span<const StAssetColumn> AssetColumns()
{
    // kColumns has static storage, so this span stays valid for the whole run, and its length is
    // kAssetColumnCount.
    return kColumns;
}

// The first call to this or to AssetRowRecordSize builds the data-row table.
std::span<const StTAFORMAT> AssetRowFormat()
{
    return AssetRowTable().columns;
}

// Equals the last column's offset plus its size in AssetRowFormat.
size_t AssetRowRecordSize()
{
    return AssetRowTable().recordSize;
}

// Same count and order as AssetRowFormat, but every entry is required text.
std::span<const StTAFORMAT> TitleRowFormat()
{
    return TitleRowTable().columns;
}

// Sized for a header record, which is unrelated to the size of a data record.
size_t TitleRowRecordSize()
{
    return TitleRowTable().recordSize;
}

}  // namespace fixedasset
