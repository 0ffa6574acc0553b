#include "engine/output/SourceDate.h"

#include <gtest/gtest.h>

#include <string>

namespace strativa {
namespace {

TEST(SourceDate, TakesWholeSecondsSince1970AndRefusesAnythingElse) {
    EXPECT_FALSE(ParseSourceDate("").seconds);
    EXPECT_TRUE(ParseSourceDate("").error.empty());
    EXPECT_EQ(ParseSourceDate("0").seconds, 0);
    EXPECT_EQ(ParseSourceDate("1700000000").seconds, 1700000000);
    EXPECT_EQ(ParseSourceDate("253402300799").seconds, 253402300799);
    for (const char* bad :
         {"-1", "+5", "1.5", "12 ", "yesterday", "253402300800", "99999999999999999999"}) {
        const SourceDate date = ParseSourceDate(bad);
        EXPECT_FALSE(date.seconds) << bad;
        EXPECT_NE(date.error.find("SOURCE_DATE_EPOCH"), std::string::npos) << bad;
    }
}

TEST(SourceDate, StampsTheCreationDateInPlaceKeepingEveryOffset) {
    const std::string head = "%PDF-1.4\n1 0 obj\n<<\n/CreationDate (D:";
    const std::string tail = ")\n>>\nendobj\nxref\n";
    struct Case {
        std::string written;  // the date the PDF writer put there
        std::string fixed;
    };
    for (const Case& c : {Case{"20261218173918Z", "20231114221320Z"},
                          Case{"20261218183942+01'00'", "20231114221320+00'00'"},
                          Case{"20261218140943-03'30'", "20231114221320+00'00'"}}) {
        std::string pdf = head + c.written + tail;
        ASSERT_TRUE(StampPdfCreationDate(pdf, 1700000000)) << c.written;
        EXPECT_EQ(pdf, head + c.fixed + tail);
    }
    std::string stamped = head + "20261218173918Z" + tail;
    ASSERT_TRUE(StampPdfCreationDate(stamped, 0));
    EXPECT_EQ(stamped, head + "19700101000000Z" + tail);

    for (std::string odd : {std::string("%PDF-1.4 no date"), head + "2026121817Z" + tail,
                            head + "2026121817391xZ" + tail, head + "20261218173918Z"}) {
        const std::string before = odd;
        EXPECT_FALSE(StampPdfCreationDate(odd, 1700000000)) << before;
        EXPECT_EQ(odd, before);
    }
}

}  // namespace
}  // namespace strativa
