// The version of a slip number: raised by every write of the slip's header or
// payments, whoever writes them, and never handed out twice for one number.
#include "orders/slip_fixture.h"

#include <set>

#include "orders/slip_store.h"

namespace momiji::orders::test {
namespace {

TEST_F(SlipTest, EveryWriteOfASlipRaisesItsVersionAndNoVersionComesTwice) {
    EXPECT_EQ(slipVersion(7), 0);
    EXPECT_EQ(slipStateSince(7, 0), SlipState::Deleted);
    std::set<int64_t> seen = {0};
    const char* writes[] = {
        "insert into jyuden (denno, mcode) values (7, 'a')",
        "update jyuden set oflag = 1 where denno = 7",            // a print flag
        "update jyuden set okurino = '123' where denno = 7",       // a tracking number
        "insert into inmoney (denno, nday, money) values (7, 20240101, 100)",
        "update inmoney set money = 200 where denno = 7",
        "delete from inmoney where denno = 7",
        "delete from jyuden where denno = 7",
        "insert into jyuden (denno, mcode) values (7, 'b')",       // the number used again
    };
    for (const char* sql : writes) {
        SCOPED_TRACE(sql);
        const int64_t before = slipVersion(7);
        exec(sql);
        const int64_t after = slipVersion(7);
        EXPECT_GT(after, before);
        EXPECT_TRUE(seen.insert(after).second) << "version " << after << " came twice";
        const bool exists = scalar("select count(*) from jyuden where denno = 7") == 1;
        EXPECT_EQ(slipStateSince(7, after), exists ? SlipState::Unchanged : SlipState::Deleted);
        if (exists) EXPECT_EQ(slipStateSince(7, before), SlipState::Changed);
    }
    // Other slips keep theirs.
    const int64_t seven = slipVersion(7);
    exec("insert into jyuden (denno, mcode) values (8, 'c')");
    exec("update jyuden set memo3 = 'x' where denno = 8");
    EXPECT_EQ(slipVersion(7), seven);
    EXPECT_EQ(slipVersion(8), 2);
}

TEST_F(SlipTest, AWriteInsideTheCheckedTransactionHappensOnlyOverTheLoadedVersion) {
    exec("insert into jyuden (denno, mcode, memo3) values (5, 'a', '元')");
    const int64_t loaded = slipVersion(5);
    auto write = [](std::string& e) { return setSlipColumns(5, {{"memo3", data::Value("画面")}}, e); };
    SlipState state = SlipState::Unchanged;
    std::string err;
    ASSERT_TRUE(inLoadedSlipTransaction(5, loaded, write, state, err)) << err;
    EXPECT_EQ(text("select memo3 from jyuden where denno = 5"), "画面");
    // The version read before that write is stale now: nothing is written.
    exec("update jyuden set memo3 = '他の端末' where denno = 5");
    EXPECT_FALSE(inLoadedSlipTransaction(5, loaded, write, state, err));
    EXPECT_EQ(state, SlipState::Changed);
    EXPECT_TRUE(err.empty()) << err;
    EXPECT_EQ(text("select memo3 from jyuden where denno = 5"), "他の端末");
    exec("delete from jyuden where denno = 5");
    EXPECT_FALSE(inLoadedSlipTransaction(5, slipVersion(5), write, state, err));
    EXPECT_EQ(state, SlipState::Deleted);
    EXPECT_EQ(scalar("select count(*) from jyuden"), 0);
}

}  // namespace
}  // namespace momiji::orders::test
