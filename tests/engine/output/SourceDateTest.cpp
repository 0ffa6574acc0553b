// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/output/SourceDate.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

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

// A small document as the PDF writer lays it out: the information with its creation date
// first, two more objects, and the cross-reference table giving each object's offset.
std::string pdfWith(const std::string& date) {
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (const std::string& object : {"<<\n/Title (page)\n/CreationDate (D:" + date + ")\n>>",
                                      std::string("<<\n/Type /Catalog\n/Pages 3 0 R\n>>"),
                                      std::string("<<\n/Type /Pages\n/Count 0\n/Kids []\n>>")}) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(offsets.size()) + " 0 obj\n" + object + "\nendobj\n";
    }
    const std::size_t table = pdf.size();
    pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (const std::size_t offset : offsets) {
        char entry[32];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        pdf += entry;
    }
    return pdf + "trailer\n<<\n/Size 4\n/Info 1 0 R\n/Root 2 0 R\n>>\nstartxref\n" +
           std::to_string(table) + " \n%%EOF\n";
}

// The date is written in UTC whatever time zone the writer wrote it in, with the same bytes:
// a date with an offset is six bytes longer, and the objects after it move up.
TEST(SourceDate, StampsTheCreationDateInUtcWhateverTheTimeZone) {
    for (const std::string written : {"20261218173918Z", "20261218183942+01'00'",
                                      "20261218140943-03'30'", "20261219023918+09'00'"}) {
        std::string pdf = pdfWith(written);
        ASSERT_TRUE(StampPdfCreationDate(pdf, 1700000000)) << written;
        EXPECT_EQ(pdf, pdfWith("20231114221320Z")) << written;
    }
    std::string epoch = pdfWith("20261218173918Z");
    ASSERT_TRUE(StampPdfCreationDate(epoch, 0));
    EXPECT_EQ(epoch, pdfWith("19700101000000Z"));

    const std::string head = "%PDF-1.4\n1 0 obj\n<<\n/CreationDate (D:";
    const std::string tail = ")\n>>\nendobj\nxref\n";
    std::string brokenTable = pdfWith("20261218183942+01'00'");
    brokenTable.replace(brokenTable.find("xref\n0 4"), 8, "xref\n0 9");
    for (std::string odd : {std::string("%PDF-1.4 no date"), head + "2026121817Z" + tail,
                            head + "2026121817391xZ" + tail, head + "20261218173918Z",
                            // an offset, but no cross-reference table to move the objects in
                            head + "20261218183942+01'00'" + tail, brokenTable}) {
        const std::string before = odd;
        EXPECT_FALSE(StampPdfCreationDate(odd, 1700000000)) << before;
        EXPECT_EQ(odd, before);
    }
}

}  // namespace
}  // namespace strativa
