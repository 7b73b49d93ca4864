// Tracking numbers: check-digit stepping, the next number of a sysfile range,
// the typed pair of a pre-numbered batch, and the numbers written back.
#include <gtest/gtest.h>

#include <map>

#include "note_fixture.h"
#include "printing/okuri_number.h"

namespace momiji::printing::test {
namespace {

// Each case gives a range's first and last number and the last one used. The next number raises
// the base by one and the check digit by one, wrapping 6 to 0. So "123456789046" (base
// 12345678904, check 6) gives "123456789050". An empty, out-of-range or used-up last number, or a
// next that would pass the end, restarts at the range's first number.
TEST(OkuriNumber, NextNumberOfARange) {
    struct Case {
        const char* sokuno;
        const char* eokuno;
        const char* lastno;
        const char* next;
    };
    const Case cases[] = {
        {"123456789000", "123456789999", "123456789046", "123456789050"},  // check digit 6 wraps to 0
        {"000000000000", "000000009999", "000000000011", "000000000022"},  // leading zeros keep the length
        {"000000000000", "000000009999", "000000000066", "000000000070"},
        {"123456789000", "123456789999", "123456789003", "123456789014"},
        {"123456789000", "123456799999", "123456789996", "123456790000"},  // carry into the base
        {"123456789000", "123456789999", "", "123456789000"},              // never used
        {"123456789000", "123456789995", "123456789995", "123456789000"},  // used up: starts again
        {"123456789000", "123456789999", "123456780000", "123456789000"},  // below the range
        {"123456789000", "123456789999", "223456789000", "123456789000"},  // above the range
        {"123456789000", "123456789989", "123456789986", "123456789000"},  // next would pass the end
    };
    for (const Case& c : cases)
        EXPECT_EQ(fnNextOkurinoOf({c.sokuno, c.eokuno, c.lastno}), c.next) << c.lastno;
}

// With check set, the last digit is stepped on its own, wrapping 6 to 0, while the rest counts up,
// so "999999996" carries to "1000000000" and gains a digit. Without it the whole number counts up
// and "0999" keeps its width as "1000". A non-digit anywhere yields an empty result.
TEST(OkuriNumber, SteppingWithAndWithoutCheckDigit) {
    struct Case {
        const char* number;
        bool check;
        const char* next;
    };
    const Case cases[] = {
        {"400123456736", true, "400123456740"}, {"400123456740", true, "400123456751"},
        {"000000000066", true, "000000000070"}, {"999999996", true, "1000000000"},
        {"1000000005", false, "1000000006"},    {"0999", false, "1000"},
        {"12a4", true, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(fnStepOkurino(c.number, c.check), c.next) << c.number;
}

// The expected last number is the first stepped n-1 times for that carrier, with hyphens dropped.
// For hcode 13, "1000000005" steps to "1000000016" and then "1000000020", so a typed "1000000007"
// does not match. Hcodes 22 and 23 count plainly, so it does. A pair typed in reverse is swapped
// first and reported as swapped.
TEST(OkuriNumber, PrenumberedPairAgainstTheBatch) {
    struct Case {
        const char* first;
        const char* last;
        int n;
        int hcode;
        const char* expected;
        bool matches;
        bool swapped;
    };
    const Case cases[] = {
        {"4001-2345-6736", "4001-2345-6751", 3, 11, "400123456751", true, false},  // Yamato, hyphens typed
        {"400123456736", "400123456738", 3, 11, "400123456751", false, false},     // counted without check digit
        {"1000000005", "1000000007", 3, 22, "1000000007", true, false},            // Kangaroo: no check digit
        {"1000000005", "1000000007", 3, 23, "1000000007", true, false},
        {"1000000005", "1000000007", 3, 13, "1000000020", false, false},           // Sagawa has one
        {"400123456751", "400123456736", 3, 11, "400123456751", true, true},       // reverse order swapped
        {"400123456736", "400123456736", 1, 12, "400123456736", true, false},      // a batch of one
        {"0000123456736", "0000123456751", 3, 1, "0000123456751", true, false},    // leading zeros kept
    };
    for (const Case& c : cases) {
        const OkurinoPair p = fnCheckOkurinoPair(c.first, c.last, c.n, c.hcode);
        EXPECT_EQ(p.expected, c.expected) << c.first << ".." << c.last;
        EXPECT_EQ(p.matches, c.matches) << c.first << ".." << c.last;
        EXPECT_EQ(p.swapped, c.swapped) << c.first << ".." << c.last;
    }
}

// Digits are grouped in fours from the right, so ten digits leave a group of two at the front;
// fnOkurinoDigits drops the blanks and hyphens again.
TEST(OkuriNumber, ShownInGroupsOfFour) {
    EXPECT_EQ(fnFormatOkurino("400123456736"), "4001-2345-6736");
    EXPECT_EQ(fnFormatOkurino("000000000070"), "0000-0000-0070");
    EXPECT_EQ(fnFormatOkurino("1000000005"), "10-0000-0005");
    EXPECT_EQ(fnFormatOkurino(""), "");
    EXPECT_EQ(fnOkurinoDigits(" 4001-2345-6736 "), "400123456736");
}

class OkuriNumberStore : public NoteData {};

TEST_F(OkuriNumberStore, DrawnNumberStoredWithTheRangeOfItsKind) {
    // Each kind keeps its own range in sysfile: kind 1 the plain columns, kind 2 the d-prefixed
    // ones, kind 3 the md-prefixed ones.
    exec("update sysfile set sokuno='123456789000', eokuno='123456789999', lastno='123456789046',"
         " dsokuno='555500000000', deokuno='555599999999', dlastno='',"
         " mdsokuno='777700000010', mdeokuno='777799999999', mdlastno='777700000021' where id=1");
    addSlip(101, "1", "2", 2, 20240510, 16);
    addSlip(102, "1", "3", 2, 20240510, 18);
    addSlip(103, "1", "3", 2, 20240510, 6);
    struct Case {
        int kind;
        int64_t denno;
        const char* next;
        const char* column;
    };
    // Kind 2 has no last number, so it starts at dsokuno; kind 3 steps "777700000021" to
    // "777700000032".
    const Case cases[] = {{1, 101, "123456789050", "lastno"},
                          {2, 102, "555500000000", "dlastno"},
                          {3, 103, "777700000032", "mdlastno"}};
    for (const Case& c : cases) {
        const std::string n = fnNextOkurino(c.kind);
        EXPECT_EQ(n, c.next);
        std::string err;
        // Storing writes the number both as the range's last number and as the slip's okurino, and
        // sets the slip's oflag to 1.
        ASSERT_TRUE(fnStoreOkurino(c.kind, c.denno, n, err)) << err;
        EXPECT_EQ(momiji::test::sqlText(std::string("select ") + c.column + " from sysfile where id=1"), c.next);
        EXPECT_EQ(momiji::test::sqlText("select okurino from jyuden where denno=" + std::to_string(c.denno)), c.next);
        EXPECT_EQ(scalar("select oflag from jyuden where denno=" + std::to_string(c.denno)), 1);
    }
    // The other ranges were not touched.
    EXPECT_EQ(momiji::test::sqlText("select lastno from sysfile where id=1"), "123456789050");
    // The stored number is what the next draw steps from: "123456789050" gives "123456789061".
    EXPECT_EQ(fnNextOkurino(1), "123456789061");
}

TEST_F(OkuriNumberStore, PrenumberedNumbersInPrintOrderOrNone) {
    addSlip(12, "1", "2", 2, 20240511);
    addSlip(10, "1", "3", 2, 20240511);
    addSlip(11, "1", "2", 2, 20240510);
    // The batch keeps the query's order, sday then denno, so slip 11, the one added with the
    // earlier date, comes first.
    const auto dennos =
        fnBatchDennos("select d.denno as denno from jyuden as d,member as m where d.omcode=m.code order by sday,denno");
    ASSERT_EQ(dennos, (std::vector<int64_t>{11, 10, 12}));
    std::map<int64_t, std::string> list;
    std::string err;
    // From "400123456736" for carrier 11, each slip in print order gets the next stepped number
    // (736, 740, 751), and the callback hears each pair.
    ASSERT_TRUE(fnStorePrenumbered(dennos, "400123456736", 11,
                                   [&](int64_t d, const std::string& n) { list[d] = n; }, err))
        << err;
    const std::map<int64_t, std::string> want{{11, "400123456736"}, {10, "400123456740"}, {12, "400123456751"}};
    EXPECT_EQ(list, want);
    for (const auto& [d, n] : want)
        EXPECT_EQ(momiji::test::sqlText("select okurino from jyuden where denno=" + std::to_string(d)), n);

    // A failing update (a trigger stands in for a locked row) leaves every
    // slip as it was and tells the list nothing.
    exec("create trigger no_update before update of okurino on jyuden when new.denno = 12"
         " begin select raise(abort, 'locked'); end");
    list.clear();
    // The trigger aborts the update of slip 12, the third in order. Slips 11 and 10 still keep
    // their earlier numbers and the callback is never called, so the batch is written all or none.
    EXPECT_FALSE(fnStorePrenumbered(dennos, "1000000005", 22,
                                    [&](int64_t d, const std::string& n) { list[d] = n; }, err));
    EXPECT_TRUE(list.empty());
    for (const auto& [d, n] : want)
        EXPECT_EQ(momiji::test::sqlText("select okurino from jyuden where denno=" + std::to_string(d)), n);
}

}  // namespace
}  // namespace momiji::printing::test
