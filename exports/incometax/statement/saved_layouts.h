// The saved breakdowns of the blue/white statements as the export reads
// them: the rows of the general, real-estate and farm buffers (packed, byte
// for byte as the accounting screens save them) and where each lies in its
// buffer. Texts end at their first NUL within their field; amounts and areas
// are 1/10000 yen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace incometax::statement {

#pragma pack(push, 1)

// A person of a wage or family list: the name at 0 (family rows) or at 7
// (wage rows, whose first bytes are not read).
struct StPersonRow {
    char name[41];         // 0
    char relationship[7];  // 41
    int32_t age;           // 48 (the others line of a wage list: the head count)
    int32_t months;        // 52
    int64_t wages;         // 56
    int64_t bonus;         // 64
    int64_t taxWithheld;   // 72
};
static_assert(sizeof(StPersonRow) == 80);
struct StWageRow {
    uint8_t unused0[7];
    char name[41];  // 7
    int32_t age;    // 48
    int32_t months;
    int64_t wages;
    int64_t bonus;
    int64_t taxWithheld;
};
static_assert(sizeof(StWageRow) == 80 && offsetof(StWageRow, age) == 48);

// Address and name in two lines and three amounts: loans, interest and fees
// (general buffer 4, real-estate buffer 3).
struct StCounterpartRow {
    uint8_t unused0[6];
    char upper[41];  // 6
    char lower[41];  // 47
    int64_t first;   // 88: loan amount / fee / interest (real-estate loans)
    int64_t second;  // 96
    int64_t third;   // 104
};
static_assert(sizeof(StCounterpartRow) == 112 && offsetof(StCounterpartRow, first) == 88);

// Land rent (general and real-estate buffer 5).
struct StLandRentRow {
    char first[41];       // 0
    char second[41];      // 41
    char property[21];    // 82
    uint8_t paymentKind;  // 103: 0 premium, 1 renewal fee
    int64_t payment;      // 104
    int64_t rent;         // 112
    int64_t expensePart;  // 120
};
static_assert(sizeof(StLandRentRow) == 128 && offsetof(StLandRentRow, payment) == 104);

// A customer or supplier slot (general buffer 7).
struct StTradeSlot {
    uint8_t unused0[2];
    char name[21];      // 2
    char location[41];  // 23
    int64_t amount;     // 64
};
static_assert(sizeof(StTradeSlot) == 72 && offsetof(StTradeSlot, amount) == 64);

// Real-estate buffer 2: one property let.
struct StRentalRow {
    uint8_t unused0[4];
    int32_t endMarker;      // 4: -1 ends the list
    char lowerName[41];     // 8
    char location[41];      // 49
    char upperName[41];     // 90
    char houseOrLand[11];   // 131
    char use[22];           // 142
    int32_t contractFrom;   // 164, yyyymmdd
    int32_t contractTo;     // 168
    int64_t area;           // 172
    int64_t monthlyRent;    // 180
    int64_t yearlyRent;     // 188
    int64_t keyMoney;       // 196
    int64_t premium;        // 204
    int64_t renewalFee;     // 212
    int64_t otherReceipts;  // 220
    int64_t deposit;        // 228
};
static_assert(sizeof(StRentalRow) == 236 && offsetof(StRentalRow, contractFrom) == 164 &&
              offsetof(StRentalRow, deposit) == 228);

// Real-estate buffer 7: one repair.
struct StRepairRow {
    uint8_t unused0[5];
    char upper[41];       // 5
    char lower[41];       // 46
    char work[21];        // 87
    int32_t paidOn;       // 108
    int64_t amount;       // 112
    int64_t expensePart;  // 120
};
static_assert(sizeof(StRepairRow) == 128 && offsetof(StRepairRow, paidOn) == 108);

// Real-estate buffer 8: the properties let.
struct StRentedPropertySummary {
    uint8_t unused0[4];
    int32_t homesDetached;      // 4
    int32_t homesOther;         // 8
    int32_t homeLandContracts;  // 12
    int64_t homeLandArea;       // 16
    uint8_t unused24[4];
    int32_t otherDetached;       // 28
    int32_t otherBuildings;      // 32
    int32_t otherLandContracts;  // 36
    int64_t otherLandArea;       // 40
    int32_t roofedParking;       // 48
    int32_t openParking;         // 52
};
static_assert(sizeof(StRentedPropertySummary) == 56 &&
              offsetof(StRentedPropertySummary, otherDetached) == 28 &&
              offsetof(StRentedPropertySummary, openParking) == 52);

// Farm buffer 2: a product of the income lists.
struct StProductRow {
    uint8_t unused0[4];
    int32_t endMarker;  // 4
    uint8_t unused8[4];
    char category[11];        // 12
    int64_t area;             // 23
    char harvested[11];       // 31: text
    char openingQuantity[8];  // 42: text
    int64_t openingAmount;    // 50
    int64_t sales;            // 58
    int64_t householdUse;     // 66
    char closingQuantity[8];  // 74: text
    int64_t closingAmount;    // 82
};
static_assert(sizeof(StProductRow) == 90 && offsetof(StProductRow, closingAmount) == 82);

// Farm buffer 3: miscellaneous income and family employees.
struct StFarmIncomeRow {
    char category[41];  // 0
    int64_t amount;     // 41
};
static_assert(sizeof(StFarmIncomeRow) == 49);
struct StFarmFamilyRow {
    char name[21];         // 0
    char relationship[7];  // 21
    int32_t age;           // 28
    int32_t months;        // 32
    int64_t wages;         // 36
    int64_t bonus;         // 44
    int64_t taxWithheld;   // 52
};
static_assert(sizeof(StFarmFamilyRow) == 60);

// Farm buffer 4: an inventory other than farm products.
struct StInventoryRow {
    uint8_t unused0[4];
    int32_t endMarker;  // 4
    uint8_t unused8[4];
    char category[11];         // 12
    char openingQuantity[11];  // 23: text
    int64_t openingAmount;     // 34
    char closingQuantity[11];  // 42: text
    int64_t closingAmount;     // 53
};
static_assert(sizeof(StInventoryRow) == 61 && offsetof(StInventoryRow, closingAmount) == 53);

// Farm buffer 5: hired labour and the others block.
struct StHiredRow {
    char upper[21];       // 0
    char lower[21];       // 21
    int32_t days;         // 42
    int64_t cash;         // 46
    int64_t inKind;       // 54
    int64_t taxWithheld;  // 62
};
static_assert(sizeof(StHiredRow) == 70);
struct StHiredOthers {
    int32_t headCount;    // 210 of the buffer
    int32_t days;         // 214
    int64_t cash;         // 218
    int64_t inKind;       // 226
    int64_t taxWithheld;  // 234
};
static_assert(sizeof(StHiredOthers) == 32);

// Farm buffer 6: rent; farm buffers 6 and 7: interest and fees.
struct StFarmRentRow {
    char upper[41];    // 0
    char lower[41];    // 41
    char kind[11];     // 82
    int32_t quantity;  // 93
    int64_t paid;      // 97
};
static_assert(sizeof(StFarmRentRow) == 105);
struct StFarmCounterpartRow {
    char upper[41];  // 0
    char lower[41];  // 41
    int64_t first;   // 82
    int64_t second;  // 90
    int64_t third;   // 98
};
static_assert(sizeof(StFarmCounterpartRow) == 106);

// Farm buffer 8: raising costs of fruit trees and cattle.
struct StRaisingCostRow {
    uint8_t unused0[4];
    int32_t endMarker;        // 4
    char name[21];            // 8
    int32_t acquiredOn;       // 29
    int64_t carried;          // 33
    int64_t seedlings;        // 41
    int64_t fertiliser;       // 49
    int64_t income;           // 57
    int64_t acquisitionCost;  // 65
};
static_assert(sizeof(StRaisingCostRow) == 73 && offsetof(StRaisingCostRow, acquisitionCost) == 65);

#pragma pack(pop)

// Where the rows and fields lie in their buffers.
namespace general {
inline constexpr size_t kAssociationName = 349, kAssociationNameWidth = 172;             // buffer 1
inline constexpr size_t kDeductionChoice = 521, kRealEstateIncome = 534;                 // buffer 1
inline constexpr size_t kBadDebt[4] = {16, 24, 32, 40};                                  // buffer 2
inline constexpr size_t kFamilyRows = 48;                                                // buffer 2, 80 each
inline constexpr size_t kWageSlots = 0;                                                  // buffer 3, 80 each
inline constexpr size_t kInterestRows = 0, kFeeRows = 224;                               // buffer 4, 112 each
inline constexpr size_t kLandRentRows = 0;                                               // buffer 5, 128 each
inline constexpr size_t kReducedSales = 963, kReducedPurchases = 971;                    // buffer 6
inline constexpr size_t kSalesSlots = 0, kPurchaseSlots = 360;                           // buffer 7, 72 each
inline constexpr size_t kWhiteReducedSales = 722, kWhiteReducedPurchases = 730;          // buffer 7
inline constexpr size_t kSalesNumbers = 738, kPurchaseNumbers = 843, kNumberWidth = 21;  // buffer 7
}  // namespace general
namespace realestate {
inline constexpr size_t kDebtInterest = 352;                                       // buffer 1
inline constexpr size_t kLoanRows = 0, kFeeRows = 336;                             // buffer 3, 112 each
inline constexpr size_t kWageRows = 0, kOthersHeadCount = 160, kFamilyRows = 168;  // buffer 4, 80 each
inline constexpr size_t kLandRentRows = 0;                                         // buffer 5
inline constexpr size_t kRepairRows = 0;                                           // buffer 7
}  // namespace realestate
namespace farm {
inline constexpr size_t kFarmName = 195, kFarmNameWidth = 151, kBeefSpecialRule = 346;  // buffer 1
inline constexpr size_t kProductRows = 15;                                              // buffer 2
inline constexpr size_t kIncomeRows = 0, kFamilyRows = 147;                             // buffer 3
inline constexpr size_t kInventoryRows = 21;                                            // buffer 4
inline constexpr size_t kHiredRows = 0, kHiredOthers = 210;                             // buffer 5
inline constexpr size_t kRentRows = 0, kInterestRows = 210;                             // buffer 6
inline constexpr size_t kFeeRows = 0;                                                   // buffer 7
inline constexpr size_t kBadDebt[3] = {212, 220, 236};                                  // buffer 7
}  // namespace farm

// The special-matters texts: at most this many bytes before their NUL.
inline constexpr size_t kSpecialMattersLimit = 960;

// The record of type Row whose bytes begin at `offset` of a saved buffer.
template <class Row>
Row RowAt(const uint8_t* buffer, size_t offset)
{
    Row row;
    std::memcpy(&row, buffer + offset, sizeof row);
    return row;
}

}  // namespace incometax::statement
