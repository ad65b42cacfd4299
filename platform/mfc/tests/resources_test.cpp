// The string table registry: registrations stack, the newer text of an id
// wins, and a registration ends with its scope.
#include <mfc/resources.h>

#include <gtest/gtest.h>

TEST(StringTable, RegistrationLastsForItsScope)
{
    const layer::StringResource table[] = {{1, "25.00.00"}, {7, nullptr}};
    {
        layer::StringTableRegistration registration(table);
        EXPECT_EQ(layer::FindStringResource(1), "25.00.00");
        EXPECT_EQ(layer::FindStringResource(7), "");
        EXPECT_EQ(layer::FindStringResource(2), std::nullopt);
    }
    EXPECT_EQ(layer::FindStringResource(1), std::nullopt);
}

TEST(StringTable, TheNewerTextOfAnIdWins)
{
    const layer::StringResource first[] = {{3, "old"}};
    const layer::StringResource second[] = {{3, "new"}};
    layer::RegisterStringTable(first);
    layer::RegisterStringTable(second);
    EXPECT_EQ(layer::FindStringResource(3), "new");
    layer::UnregisterStringTable(second);
    EXPECT_EQ(layer::FindStringResource(3), std::nullopt);
}
