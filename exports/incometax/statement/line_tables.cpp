// The nine line tables. The balance sheets are made from one table of stems
// per line code, a column per income kind, each stem marked as a plain line
// (opening and closing), a free line (its name, opening and closing) or a
// closing-only line.
#include <array>
#include <deque>
#include <string>
#include <vector>

#include "line_tables.h"

namespace incometax::statement {

namespace {

// Each entry gives the element name, the line code and a flag that is 1 exactly on the YOBI lines.
// Codes rise through the table from 101 to 143, with gaps.
constexpr StLINEMAPINFO kAoIppanPL[] = {
    {"URIAGEKINGAKU", 101, 0},
    {"KISYUSYOHINTANAOROSIDAKA", 104, 0},
    {"SIIREKINGAKU", 105, 0},
    {"KIMATUSYOHINTANAOROSIDAKA", 106, 0},
    {"SOZEIKOUKA", 108, 0},
    {"NIZUKURIUNTIN", 109, 0},
    {"SUIDOUKOUNETUHI", 110, 0},
    {"RYOHIKOUTUUHI", 111, 0},
    {"TUUSINHI", 112, 0},
    {"KOUKOKUSENDENHI", 113, 0},
    {"SETTAIKOUSAIHI", 114, 0},
    {"SONGAIHOKENRYOU", 115, 0},
    {"SYUUZENHI", 116, 0},
    {"SYOUMOUHINHI", 117, 0},
    {"GENKASHOUKYAKUHI", 118, 0},
    {"FUKURIKOUSEIHI", 119, 0},
    {"KYUURYOUTINGIN", 120, 0},
    {"GAICHUUKOUTIN", 121, 0},
    {"RISIWARIBIKIRYOU", 122, 0},
    {"TIDAIYATIN", 123, 0},
    {"KASIDAOREKIN", 124, 0},
    {"KEIHI_YOBI1", 125, 1},
    {"KEIHI_YOBI2", 126, 1},
    {"KEIHI_YOBI3", 127, 1},
    {"KEIHI_YOBI4", 128, 1},
    {"KEIHI_YOBI5", 129, 1},
    {"KEIHI_YOBI6", 130, 1},
    {"ZAPPI", 131, 0},
    {"KURIMODOSI_KASIDAOREHIKIATEKIN", 135, 0},
    {"KURIMODOSI_YOBI1", 136, 1},
    {"KURIMODOSI_YOBI2", 137, 1},
    {"SENJYUUSYAKYUUYO", 140, 0},
    {"KURIIRE_KASIDAOREHIKIATEKIN", 141, 0},
    {"KURIIRE_YOBI1", 142, 1},
    {"KURIIRE_YOBI2", 143, 1},
};
// Pins the entry count, so adding or removing a line fails to compile until this count is changed
// too.
static_assert(std::size(kAoIppanPL) == 35);

// Read by WriteGeneral for a white return. Its codes run from 1 to 37 and end with 998. The flag
// is 1 only on the five KEIHI_YOBI lines.
constexpr StLINEMAPINFO kSiroIppanPL[] = {
    {"SYUNYUGAKU", 1, 0},
    {"KAJISYOUHI", 2, 0},
    {"SONOTASYUNYU", 3, 0},
    {"KISYUSYOHINTANAOROSIDAKA", 5, 0},
    {"SIIREKINGAKU", 6, 0},
    {"KIMATUSYOHINTANAOROSIDAKA", 8, 0},
    {"KYUURYOUTINGIN", 11, 0},
    {"GAICHUUKOUTIN", 12, 0},
    {"GENKASHOUKYAKUHI", 13, 0},
    {"KASIDAOREKIN", 14, 0},
    {"TIDAIYATIN", 15, 0},
    {"RISIWARIBIKIRYOU", 16, 0},
    {"SOZEIKOUKA", 21, 0},
    {"NIZUKURIUNTIN", 22, 0},
    {"SUIDOUKOUNETUHI", 23, 0},
    {"RYOHIKOUTUUHI", 24, 0},
    {"TUUSINHI", 25, 0},
    {"KOUKOKUSENDENHI", 26, 0},
    {"SETTAIKOUSAIHI", 27, 0},
    {"SONGAIHOKENRYOU", 28, 0},
    {"SYUUZENHI", 29, 0},
    {"SYOUMOUHINHI", 30, 0},
    {"FUKURIKOUSEIHI", 31, 0},
    {"KEIHI_YOBI1", 32, 1},
    {"KEIHI_YOBI2", 33, 1},
    {"KEIHI_YOBI3", 34, 1},
    {"KEIHI_YOBI4", 35, 1},
    {"KEIHI_YOBI5", 36, 1},
    {"ZAPPI", 37, 0},
    {"SENJYUSYAKOUJYO", 998, 0},
};
static_assert(std::size(kSiroIppanPL) == 30);

// Lines of the SEIZOUGENKA section, written only for a blue return. The codes run from 301 to 325,
// and the eight SEIZOUKEIHI_YOBI lines carry flag 1.
constexpr StLINEMAPINFO kSeizoGenka[] = {
    {"KISYUGENZAIRYOUTANAOROSIDAKA", 301, 0},
    {"GENZAIRYOUSIIREDAKA", 302, 0},
    {"KIMATUGENZAIRYOUTANAOROSIDAKA", 304, 0},
    {"ROUMUHI", 306, 0},
    {"GAICHUUKOUTIN", 307, 0},
    {"DENNRYOKUHI", 308, 0},
    {"SUIDOUKOUNETUHI", 309, 0},
    {"SYUZENHI", 310, 0},
    {"GENKASYOUKYAKUHI", 311, 0},
    {"SEIZOUKEIHI_YOBI1", 312, 1},
    {"SEIZOUKEIHI_YOBI2", 313, 1},
    {"SEIZOUKEIHI_YOBI3", 314, 1},
    {"SEIZOUKEIHI_YOBI4", 315, 1},
    {"SEIZOUKEIHI_YOBI5", 316, 1},
    {"SEIZOUKEIHI_YOBI6", 317, 1},
    {"SEIZOUKEIHI_YOBI7", 318, 1},
    {"SEIZOUKEIHI_YOBI8", 319, 1},
    {"ZAPPI", 320, 0},
    {"KISYUHANSEIHIN", 323, 0},
    {"KIMATUHANSEIHIN", 325, 0},
};
static_assert(std::size(kSeizoGenka) == 20);

// Read by WriteRealEstate for a blue return, ahead of the deduction choice. Flag 1 marks
// SYUUNYUUKINGAKU_YOBI and the five HITUYOUKEIHI_YOBI lines.
constexpr StLINEMAPINFO kAoFudousanPL[] = {
    {"TINTAIRYO", 101, 0},
    {"REIKIN_KENRIKIN_KOUSINRYOU", 102, 0},
    {"SYUUNYUUKINGAKU_YOBI", 103, 1},
    {"SOZEIKOUKA", 105, 0},
    {"SONGAIHOKENRYOU", 106, 0},
    {"SYUUZENHI", 107, 0},
    {"GENKASHOUKYAKUHI", 108, 0},
    {"SYAKUNYUUKINRISI", 109, 0},
    {"TIDAIYATIN", 110, 0},
    {"KYUURYOUTINGIN", 111, 0},
    {"HITUYOUKEIHI_YOBI1", 112, 1},
    {"HITUYOUKEIHI_YOBI2", 113, 1},
    {"HITUYOUKEIHI_YOBI3", 114, 1},
    {"HITUYOUKEIHI_YOBI4", 115, 1},
    {"HITUYOUKEIHI_YOBI5", 116, 1},
    {"SONOTANOKEIHI", 117, 0},
    {"SENJYUUSYAKYUUYO", 120, 0},
};
static_assert(std::size(kAoFudousanPL) == 17);

// Read by WriteRealEstate for a white return. Only HITUYOUKEIHI_YOBI carries flag 1, and the last
// entry uses code 998 as in the white general table.
constexpr StLINEMAPINFO kSiroFudousanPL[] = {
    {"TINTAIRYO", 1, 0},
    {"REIKIN_KENRIKIN_KOUSINRYOU", 2, 0},
    {"MEIGIKAKIKAERYOU_SONOTA", 3, 0},
    {"KYUURYOUTINGIN", 6, 0},
    {"GENKASHOUKYAKUHI", 7, 0},
    {"KASIDAOREKIN", 8, 0},
    {"TIDAIYATIN", 9, 0},
    {"SYAKUNYUUKINRISI", 10, 0},
    {"SOZEIKOUKA", 21, 0},
    {"SONGAIHOKENRYOU", 22, 0},
    {"SYUUZENHI", 23, 0},
    {"HITUYOUKEIHI_YOBI", 24, 1},
    {"ZAPPI", 25, 0},
    {"SENJYUSYAKOUJYO", 998, 0},
};
static_assert(std::size(kSiroFudousanPL) == 14);

// Read by WriteFarm for every return kind. Flag 1 marks the four KEIHI_YOBI lines and the two YOBI
// lines each of KURIMODOSI and KURIIRE.
constexpr StLINEMAPINFO kNougyouPL[] = {
    {"HANBAIKINGAKU", 101, 0},
    {"KAJISYOUHI_JIGYOUSYOUHIKINGAKU", 102, 0},
    {"ZASYUUNYUU", 103, 0},
    {"NOUSANBUTUNOTANAOROSIDAKA_KISYU", 105, 0},
    {"NOUSANBUTUNOTANAOROSIDAKA_KIMATU", 106, 0},
    {"SOZEIKOUKA", 108, 0},
    {"SYUBYOUHI", 109, 0},
    {"SOTIKUHI", 110, 0},
    {"HIRYOUHI", 111, 0},
    {"SIRYOUHI", 112, 0},
    {"NOUGUHI", 113, 0},
    {"NOUYAKUEISEIHI", 114, 0},
    {"SYOZAIRYOUHI", 115, 0},
    {"SYUUZENHI", 116, 0},
    {"DOURYOKUKOUNETUHI", 117, 0},
    {"SAGYOUYOUIRYOUHI", 118, 0},
    {"NOUGYOUKYOUSAIKAKEKIN", 119, 0},
    {"GENKASHOUKYAKUHI", 120, 0},
    {"NIZUKURIUNTINTESUURYOU", 121, 0},
    {"KONINHI", 122, 0},
    {"RISIWARIBIKIRYOU", 123, 0},
    {"TIDAI_TINSYAKURYOU", 124, 0},
    {"TOTIKAIRYOUHI", 125, 0},
    {"KEIHI_YOBI1", 126, 1},
    {"KEIHI_YOBI2", 127, 1},
    {"KEIHI_YOBI3", 128, 1},
    {"KEIHI_YOBI4", 129, 1},
    {"ZAPPI", 130, 0},
    {"NOUSANBUTUIGAINOTANAOROSIDAKA_KISYU", 132, 0},
    {"NOUSANBUTUIGAINOTANAOROSIDAKA_KIMATU", 133, 0},
    {"KAJYUGYUUBATONOIKUSEIHIYOU", 134, 0},
    {"KURIMODOSI_KASIDAOREHIKIATEKIN", 137, 0},
    {"KURIMODOSI_YOBI1", 138, 1},
    {"KURIMODOSI_YOBI2", 139, 1},
    {"SENJYUUSYAKYUUYO", 141, 0},
    {"KURIIRE_KASIDAOREHIKIATEKIN", 142, 0},
    {"KURIIRE_YOBI1", 143, 1},
    {"KURIIRE_YOBI2", 144, 1},
};
static_assert(std::size(kNougyouPL) == 38);

// A stem of a balance-sheet line: 'n' a free line (its name first), 'c'
// the closing amount alone, ' ' opening and closing.
struct Stem {
    // The bare stem. The constructor appends _KAMOKU, _KISYU or _KIMATU to form each element name.
    const char* stem;
    // Decides how many entries the stem makes: 'n' makes three, 'c' makes one, and any other
    // character makes two, just like ' '.
    char mark;
};
// One line code with a stem for each income kind. The same code can name different items per
// column: 205 is UKETORITEGATA in the first two columns and URIKAKEKIN in the third.
struct BalanceLine {
    int32_t code;
    Stem stems[3];  // general, real estate, farm
};

constexpr BalanceLine kBalanceLines[] = {
    {201, {{"GENKIN", ' '}, {"GENKIN", ' '}, {"GENKIN", ' '}}},
    {202, {{"TOUZAYOKIN", ' '}, {"FUTUUYOKIN", ' '}, {"FUTUUYOKIN", ' '}}},
    {203, {{"TEIKIYOKIN", ' '}, {"TEIKIYOKIN", ' '}, {"TEIKIYOKIN", ' '}}},
    {204, {{"SONOTANOYOKIN", ' '}, {"SONOTANOYOKIN", ' '}, {"SONOTANOYOKIN", ' '}}},
    {205, {{"UKETORITEGATA", ' '}, {"UKETORITEGATA", ' '}, {"URIKAKEKIN", ' '}}},
    {206, {{"URIKAKEKIN", ' '}, {"MISYUUTINTAIRYO", ' '}, {"MISYUUKIN", ' '}}},
    {207, {{"YUUKASYOUKEN", ' '}, {"MISYUUKIN", ' '}, {"YUUKASYOUKEN", ' '}}},
    {208, {{"TANAOROSISISAN", ' '}, {"YUUKASYOUKEN", ' '}, {"NOUSANBUTUTO", ' '}}},
    {209, {{"MAEBARAIKIN", ' '}, {"MAEBARAIKIN", ' '}, {"MISYUKAKUNOUSANBUTUTO", ' '}}},
    {210, {{"KASITUKEKIN", ' '}, {"KASITUKEKIN", ' '}, {"MISEIJYUKUNOKAJYU", ' '}}},
    {211, {{"TATEMONO", ' '}, {"TATEMONO", ' '}, {"HIRYOUSONOTANOTYOZOUHIN", ' '}}},
    {212, {{"TATEMONOFUZOKUSETUBI", ' '}, {"TATEMONOFUZOKUSETUBI", ' '}, {"MAEBARAIKIN", ' '}}},
    {213, {{"KIKAISOUTI", ' '}, {"KOUTIKUBUTU", ' '}, {"KASITUKEKIN", ' '}}},
    {214, {{"SYARYOUUNPANGU", ' '}, {"SENPAKU", ' '}, {"TATEMONO_KOUTIKUBUTU", ' '}}},
    {215, {{"KOUGUKIGUBIHIN", ' '}, {"KOUGUKIGUBIHIN", ' '}, {"NOUKIGUTO", ' '}}},
    {216, {{"TOTI", ' '}, {"TOTI", ' '}, {"KAJYU_GYUUBATO", ' '}}},
    {217, {{"SISAN_YOBI1", 'n'}, {"SYAKUTIKEN", ' '}, {"TOTI", ' '}}},
    {218,
     {{"SISAN_YOBI2", 'n'}, {"KOUKYOUSISETUFUTANKIN", ' '}, {"TOTIKAIRYOUJIGYOU_JYUEKISYAFUTANKIN", ' '}}},
    {219, {{"SISAN_YOBI3", 'n'}, {"SISAN_YOBI1", 'n'}, {"SISAN_YOBI1", 'n'}}},
    {220, {{"SISAN_YOBI4", 'n'}, {"SISAN_YOBI2", 'n'}, {"SISAN_YOBI2", 'n'}}},
    {221, {{"SISAN_YOBI5", 'n'}, {"SISAN_YOBI3", 'n'}, {"SISAN_YOBI3", 'n'}}},
    {222, {{"SISAN_YOBI6", 'n'}, {"SISAN_YOBI4", 'n'}, {"SISAN_YOBI4", 'n'}}},
    {223, {{"SISAN_YOBI7", 'n'}, {"SISAN_YOBI5", 'n'}, {"SISAN_YOBI5", 'n'}}},
    {224, {{"JIGYOUNUSIKASI", 'c'}, {"JIGYOUNUSIKASI", 'c'}, {"JIGYOUNUSIKASI", 'c'}}},
    {225, {{"SIHARAITEGATA", ' '}, {"SYUKUNYUUKIN", ' '}, {"KAIKAKEKIN", ' '}}},
    {226, {{"KAIKAKEKIN", ' '}, {"MIBARAIKIN", ' '}, {"SYUKUNYUUKIN", ' '}}},
    {227, {{"SYUKUNYUUKIN", ' '}, {"HOSYOUKIN_SIKIKIN", ' '}, {"MIBARAIKIN", ' '}}},
    {228, {{"MIBARAIKIN", ' '}, {"FUSAISIHON_YOBI1", 'n'}, {"MAIUKEKIN", ' '}}},
    {229, {{"MAIUKEKIN", ' '}, {"FUSAISIHON_YOBI2", 'n'}, {"AZUKARIKIN", ' '}}},
    {230, {{"AZUKARIKIN", ' '}, {"FUSAISIHON_YOBI3", 'n'}, {"FUSAISIHON_YOBI1", 'n'}}},
    {231, {{"FUSAISIHON_YOBI1", 'n'}, {"FUSAISIHON_YOBI4", 'n'}, {"FUSAISIHON_YOBI2", 'n'}}},
    {232, {{"FUSAISIHON_YOBI2", 'n'}, {"FUSAISIHON_YOBI5", 'n'}, {"FUSAISIHON_YOBI3", 'n'}}},
    {233, {{"FUSAISIHON_YOBI3", 'n'}, {"FUSAISIHON_YOBI6", 'n'}, {"FUSAISIHON_YOBI4", 'n'}}},
    {234, {{"FUSAISIHON_YOBI4", 'n'}, {"FUSAISIHON_YOBI7", 'n'}, {"FUSAISIHON_YOBI5", 'n'}}},
    {235, {{"FUSAISIHON_YOBI5", 'n'}, {"FUSAISIHON_YOBI8", 'n'}, {"FUSAISIHON_YOBI6", 'n'}}},
    {236, {{"FUSAISIHON_YOBI6", 'n'}, {"FUSAISIHON_YOBI9", 'n'}, {"FUSAISIHON_YOBI7", 'n'}}},
    {237, {{"FUSAISIHON_YOBI7", 'n'}, {"FUSAISIHON_YOBI10", 'n'}, {"FUSAISIHON_YOBI8", 'n'}}},
    {238, {{"KASIDAOREHIKIATEKIN", ' '}, {"FUSAISIHON_YOBI11", 'n'}, {"KASIDAOREHIKIATEKIN", ' '}}},
    {239, {{"FUSAISIHON_YOBI8", 'n'}, {"FUSAISIHON_YOBI12", 'n'}, {"FUSAISIHON_YOBI9", 'n'}}},
    {240, {{"FUSAISIHON_YOBI9", 'n'}, {"FUSAISIHON_YOBI13", 'n'}, {"FUSAISIHON_YOBI10", 'n'}}},
    {241, {{"FUSAISIHON_YOBI10", 'n'}, {"FUSAISIHON_YOBI14", 'n'}, {"FUSAISIHON_YOBI11", 'n'}}},
    {242, {{"FUSAISIHON_YOBI11", 'n'}, {"FUSAISIHON_YOBI15", 'n'}, {"FUSAISIHON_YOBI12", 'n'}}},
    {243, {{"FUSAISIHON_YOBI12", 'n'}, {"FUSAISIHON_YOBI16", 'n'}, {"FUSAISIHON_YOBI13", 'n'}}},
    {244, {{"FUSAISIHON_YOBI13", 'n'}, {"FUSAISIHON_YOBI17", 'n'}, {"FUSAISIHON_YOBI14", 'n'}}},
    {245, {{"FUSAISIHON_YOBI14", 'n'}, {"FUSAISIHON_YOBI18", 'n'}, {"FUSAISIHON_YOBI15", 'n'}}},
    {246, {{"JIGYOUNUSIKARI", 'c'}, {"JIGYOUNUSIKARI", 'c'}, {"JIGYOUNUSIKARI", 'c'}}},
    {247, {{"MOTOIREKIN", ' '}, {"MOTOIREKIN", ' '}, {"MOTOIREKIN", ' '}}},
    {999,
     {{"KOUJYOMAESYOTOKUKINNGAKU", 'c'},
      {"KOUJYOMAESYOTOKUKINNGAKU", 'c'},
      {"KOUJYOMAESYOTOKUKINNGAKU", 'c'}}},
};

// A balance-sheet table made once from one column of the stems; the names
// live as long as the program.
class BalanceSheetTable {
public:
    // Entries follow kBalanceLines order and, within each line, the order name, opening, closing.
    // column indexes stems directly, so it must be 0, 1 or 2.
    explicit BalanceSheetTable(size_t column)
    {
        for (const BalanceLine& line : kBalanceLines) {
            const Stem& stem = line.stems[column];
            if (stem.mark == 'n') Add(stem.stem, "_KAMOKU", kAccountName, line.code, 1);
            if (stem.mark != 'c') Add(stem.stem, "_KISYU", kOpeningAmount, line.code, 0);
            Add(stem.stem, "_KIMATU", kClosingAmount, line.code, 0);
        }
    }
    // The span points into entries_, so it is valid only while this table lives. The three
    // accessors keep their tables in function statics.
    std::span<const StLINEMAPKINDINFO> Entries() const { return entries_; }

private:
    // Stores the joined name first, then pushes an entry whose name pointer refers to that stored
    // string.
    void Add(const char* stem, const char* suffix, uint8_t kind, int32_t code, int32_t flag)
    {
        names_.push_back(std::string(stem) + suffix);
        entries_.push_back({names_.back().c_str(), kind, code, flag});
    }
    // push_back on a deque never moves existing elements, so the c_str pointers held in entries_
    // stay valid as names are added. With a vector, a reallocation would leave them dangling.
    std::deque<std::string> names_;  // a deque keeps each name where it is
    std::vector<StLINEMAPKINDINFO> entries_;
};

}  // namespace

// The profit-and-loss tables are constexpr arrays with static storage, so each returned span stays
// valid for the whole run.
std::span<const StLINEMAPINFO> LineMapAoIppanPL()
{
    return kAoIppanPL;
}

std::span<const StLINEMAPINFO> LineMapSiroIppanPL()
{
    return kSiroIppanPL;
}

std::span<const StLINEMAPINFO> LineMapSeizoGenka()
{
    return kSeizoGenka;
}

std::span<const StLINEMAPINFO> LineMapAoFudousanPL()
{
    return kAoFudousanPL;
}

std::span<const StLINEMAPINFO> LineMapSiroFudousanPL()
{
    return kSiroFudousanPL;
}

std::span<const StLINEMAPINFO> LineMapNougyouPL()
{
    return kNougyouPL;
}

std::span<const StLINEMAPKINDINFO> LineMapIppanBS()
{
    // Built on the first call only. C++ initialises a function-local static once even with
    // concurrent callers, and later calls return the same entries.
    static const BalanceSheetTable table(0);
    return table.Entries();
}

std::span<const StLINEMAPKINDINFO> LineMapFudousanBS()
{
    // Same as the general table but from the second stem column, so codes 228 to 245 become free
    // lines here.
    static const BalanceSheetTable table(1);
    return table.Entries();
}

std::span<const StLINEMAPKINDINFO> LineMapNougyouBS()
{
    // Built once from the third stem column. Code 999 is closing-only in every column.
    static const BalanceSheetTable table(2);
    return table.Entries();
}

}  // namespace incometax::statement
