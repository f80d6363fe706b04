#include "history/download.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "history/addresses.hpp"
#include "history_rows.hpp"
#include "support/desk_script.hpp"
#include "support/test_store.hpp"

namespace lotmere::test {
namespace {

// Gives one reply, or breaks off; a second request breaks off too.
struct ScriptedFetcher : Fetcher {
  std::optional<std::string> reply;
  explicit ScriptedFetcher(const std::string& text) : reply(text) {}
  Fetched fetch(const std::string& /*address*/) override {
    return {std::exchange(reply, std::nullopt), "网站答复 404"};
  }
};

const Date kToday = *parseDate("2020-06-30");

std::string storedPeriods(Store& store) {
  return store.db().execAndGet(R"(SELECT group_concat("期号") FROM "历史记录")").getString();
}

TEST(Download, StoresWholeDrawsInReachOfADrawList) {
  const std::string twos = "号码不是两位数", none = "开奖数据里没有一条有效的记录";
  const struct {
    const char* reply;  // behind an entry that stands in the history
    int added, overwritten;
    std::string fault;  // of the entry that is skipped
  } cases[] = {{"2007010 2007/01/23 01 02 03 04 05 06 07", 0, 0, ""},
               {"2007010 2007/01/23 11 12 13 14 15 16 07", 0, 1, ""},
               {"2007010 2007/01/24 01 02 03 04 05 06 07", 0, 1, ""},
               {"2007011期:2007/01/25;01,02,03,04,05,06+07\n", 1, 0, ""},
               {"2007012 2007/01/28 01 02 03 04 05 06 07 2007011 2007/01/25 01 02 03 04 05 06 07.", 2, 0, ""},
               {"2006999 2006/12/31 01 02 03 04 05 06 07", 0, 0, ""},
               {"2012010 2012/01/25 01 02 03 04 05 06 07", 1, 0, ""},
               {"12007011 2007/01/25 01 02 03 04 05 06 07", 0, 0, ""},
               {"20070110 2007/01/25 01 02 03 04 05 06 07", 0, 0, ""},
               {"2007011 2020/06/30 01 02 03 04 05 06 07", 1, 0, ""},
               {"2007000 2007/01/01 01 02 03 04 05 06 07", 0, 0, "（2007000 期）：期号不对"},
               {"2007999 2007/12/31 01 02 03 04 05 06 07", 0, 0, "（2007999 期）：期号不对"},
               {"2007011 2007/01/25 01 02 03 04 05 34 07 2007011 2007/01/25 01 02 03 04 05 06 07", 0, 0,
                "（2007011 期）：红球 34 不对"},
               {"2007012 2007/01/28 01 02 03 2007013 2007/01/30 01 02 03 04 05 06 07", 1, 0,
                "（2007012 期）：" + twos},
               {"2007011 2007-01-25 01 02 03 04 05 06 07", 0, 0, "（2007011 期）：日期不对"},
               {"2007011 2020/07/01 01 02 03 04 05 06 07", 0, 0, "（2007011 期）：日期在今天之后"},
               {"2007011 2007/01/25 01 02 03 04 05 06 0", 0, 0, "（2007011 期）：这一条不完整"},
               {"2007011 2007/01/25 01 02 03 04 05 06 17", 0, 0, "（2007011 期）：蓝球 17 不对"},
               {"2007011 2007/01/25 01 02 03 04 05 06 071", 0, 0, "（2007011 期）：" + twos},
               {"2007011 2007/01/25 1 02 03 04 05 06 07 08", 0, 0, "（2007011 期）：" + twos},
               {"2007011 2007/01/25 01 02 03 03 05 06 07", 0, 0, "（2007011 期）：红球没有从小到大排列"}};
  for (const auto& [entry, added, overwritten, fault] : cases) {
    SCOPED_TRACE(entry);
    TempHome home;
    putDraw(home.store(), 2007010, "2007-01-23", {{1, 2, 3, 4, 5, 6}, 7});
    ScriptedDesk desk;
    // The entry in front is too old to be looked at.
    ScriptedFetcher fetcher(std::string("x336x 2003001 2003/02/23 01 02 03 04 05 06 07\r\n\n") + entry);
    const DownloadResult result = downloadDraws(home.store(), desk, fetcher, "address", kToday);
    EXPECT_EQ(result.outcome, Outcome::done);
    EXPECT_EQ(result.added, added);
    EXPECT_EQ(result.overwritten, overwritten);
    EXPECT_EQ(result.skipped, fault.empty() ? 0 : 1);
    if (!fault.empty()) {
      EXPECT_EQ(result.faults, std::vector{"第 3 行" + fault});
    }
    EXPECT_EQ(home.store().value(R"(SELECT count("和值") FROM "历史记录")"), 1 + added);
    const std::string stages[] = {" ■■■■■  正在下载开奖数据。。。。。。  ",
                                  " >>>>>>>>  正在统计各项值，请稍等！  <<<<<<<<  "};
    EXPECT_EQ(desk.statuses, std::vector<std::string>({stages[0], stages[0], stages[1], ""}));
  }
  const std::pair<const char*, std::string> failures[] = {
      {"336 2007011 2007/01/25 01 02 03 04 05 06 07", "这不是开奖数据，开头没有 336 标记"},
      {"", "这不是开奖数据，开头没有 336 标记"},
      {"<336>", none},
      {"<336>\n2007012 2007/01/28 01\n2007011 2021/01/25 01 02 03 04 05 06 07",
       none + "，第 2 行（2007012 期）：" + twos}};
  for (const auto& [reply, cause] : failures) {
    TempHome home;
    putDraw(home.store(), 2007010, "2007-01-23", {{1, 2, 3, 4, 5, 6}, 7});
    const std::string before = dumpHistory(home.store());
    ScriptedDesk desk;
    ScriptedFetcher fetcher(reply);
    const DownloadResult result = downloadDraws(home.store(), desk, fetcher, "address", kToday);
    EXPECT_EQ(result.outcome, Outcome::refused);
    EXPECT_EQ(result.cause, cause);
    EXPECT_EQ(dumpHistory(home.store()) + storedAddress(home.store(), AddressUse::draw_list), before);
  }
}

TEST(Download, TheReportSaysWhatCameAndWhatWasLeftOut) {
  TempHome home;
  ScriptedDesk desk;
  std::string list =
      "=336=\n2007011 2007/01/25 01 02 03 04 05 06 07\n2007012 2007/01/28 02 03 04 05 06 07 08\n";
  const auto report = [&] {
    ScriptedFetcher fetcher(list);
    return downloadAll(home.store(), desk, fetcher, "", kToday);
  };
  EXPECT_EQ(
      reportLines(report()),
      (std::vector<std::string>{"已成功更新!", "新增 2 期，更新 0 期，跳过 0 条无效数据，最新一期 2007012"}));
  for (const char* period : {"2007013", "2007014", "2007015", "2007016"})
    list += std::string(period) + " 2007/01/30 01 02 03 04 05 06 00\n";
  const auto lines = reportLines(report());
  ASSERT_EQ(lines.size(), 7U);
  EXPECT_EQ(lines[1], "新增 0 期，更新 0 期，跳过 4 条无效数据，最新一期 2007012");
  EXPECT_EQ(lines[2], "没有比现有记录更新的开奖数据。");
  EXPECT_EQ(lines[3], "第 4 行（2007013 期）：蓝球 00 不对");
  EXPECT_EQ(lines[5], "第 6 行（2007015 期）：蓝球 00 不对");
  EXPECT_EQ(lines[6], "……");
}

TEST(Download, RunsReachFiveThousandPeriodsAndAllRunsStepOverAGap) {
  const std::string list =
      "<336> 2003001 2003/02/23 01 02 03 04 05 06 07 2008001 2008/01/01 01 02 03 04 05 06 08"
      " 2008002 2008/01/03 01 02 03 04 05 06 09 2019001 2019/01/01 01 02 03 04 05 06 10";
  ScriptedDesk desk;
  TempHome one;
  for (const char* periods : {"2003001,2008001", "2003001,2008001,2008002", "2003001,2008001,2008002"}) {
    ScriptedFetcher fetcher(list);
    const DownloadResult result = downloadDraws(one.store(), desk, fetcher, "", kToday);
    EXPECT_TRUE(result.outcome == Outcome::done && result.more);
    EXPECT_EQ(reportLines(result).size(), 2U) << "nothing is said to be newest";
    EXPECT_EQ(storedPeriods(one.store()), periods);
  }
  TempHome all;
  ScriptedFetcher fetcher(list + " 2007999 2007/12/30 01 02 03 04 05 06 07");
  const DownloadResult result = downloadAll(all.store(), desk, fetcher, "https://example.org/'; --", kToday);
  EXPECT_FALSE(result.more);
  EXPECT_EQ(storedPeriods(all.store()), "2003001,2008001,2008002,2019001");
  EXPECT_EQ(result.added, 4);
  EXPECT_TRUE(result.overwritten == 0 && result.skipped == 1) << "runs overlap; an entry counts once";
  EXPECT_EQ(field(all.store(), 2019001, "重叠号"), "6");
  EXPECT_EQ(storedAddress(all.store(), AddressUse::draw_list), "https://example.org/'; --");
}

TEST(Download, AFailureOnTheWayLeavesTheHistoryAsItWas) {
  std::string list = "=336=\r\n";
  const auto draws = inventDraws(300, 17);
  for (const auto& [period, numbers] : draws)
    list += fmt::format("{} 2007/01/02 {:02} {:02}\r\n", period, fmt::join(numbers.reds, " "), numbers.blue);
  // While draws are stored, and in the statistics.
  for (const int moment : {60, 103}) {
    TempHome home;
    ScriptedDesk desk;
    for (int i = 0; i < 5; ++i) putDraw(home.store(), draws[i].period, "2007-01-02", draws[i].numbers);
    const std::string before = dumpHistory(home.store());
    ScriptedFetcher fetcher(list);
    int served = 0;
    desk.course().on_look = [&] {
      if (++served != moment) return;
      EXPECT_GT(home.store().value("SELECT count(*) FROM 历史记录"), 100);
      throw std::runtime_error("the power fails");
    };
    EXPECT_THROW((void)downloadAll(home.store(), desk, fetcher, "", kToday), std::runtime_error) << moment;
    EXPECT_EQ(dumpHistory(home.store()), before) << moment;
    EXPECT_EQ(desk.statuses.back(), "") << moment;
  }
}

TEST(Download, TheCommandAsksForAnAddressWhileNoneIsRemembered) {
  const std::string entry = "<336> 2019001 2019/01/01 01 02 03 04 05 06 10";
  const struct {
    std::vector<std::optional<std::string>> typed;
    std::string reply;
    std::size_t told;
    std::string remembered;
  } cases[] = {
      {{std::nullopt}, entry, 0, ""},
      {{" \t"}, entry, 0, ""},
      {{"ftp://site/list", "mailto:me", std::nullopt}, entry, 2, ""},
      {{"https://site/page"}, "<html>", 1, ""},
      {{" HTTPS://site/a list\n"}, entry, 1, "HTTPS://site/a%20list"},
      {{"file:///home/me/list"}, entry, 1, "file:///home/me/list"},
      {{"nowhere.txt", "/home/me/100% of it#.txt"}, entry, 2, "file:///home/me/100%25%20of%20it%23.txt"}};
  for (const auto& [typed, reply, told, remembered] : cases) {
    SCOPED_TRACE(typed[0].value_or("cancel"));
    TempHome home;
    ScriptedDesk desk;
    desk.texts.assign(typed.begin(), typed.end());
    ScriptedFetcher list(reply);
    std::string kept;
    EXPECT_EQ(downloadCommand(home.store(), desk, list, kToday, kept).outcome, doneIf(!remembered.empty()));
    EXPECT_EQ(desk.told.size(), told);
    EXPECT_EQ(storedAddress(home.store(), AddressUse::draw_list), remembered);
    if (reply == "<html>") {
      EXPECT_TRUE(desk.told[0].text.ends_with("原因：这不是开奖数据，开头没有 336 标记。"));
    }
    if (!remembered.empty()) {
      EXPECT_EQ(latestPeriod(home.store()), 2019001) << "in one go, whatever the list begins with";
    }
  }
}

TEST(Download, AnAddressStaysInTheBoxAndItsPasswordOutOfSight) {
  TempHome home;
  ScriptedDesk desk;
  std::string kept;
  desk.texts = {"gopher://me:pw@x", "https://me:p@w:1@site/?a=b:c@d", "https://me:@site/?a=b:c@d"};
  for (const char* reply : {"<html>", "<336> 2019001 2019/01/01 01 02 03 04 05 06 10"}) {
    ScriptedFetcher list(reply);
    static_cast<void>(downloadCommand(home.store(), desk, list, kToday, kept));
  }
  EXPECT_EQ(desk.proposed, (std::vector<std::string>{"", "gopher://me@x", "https://me@site/?a=b:c@d"}));
  EXPECT_EQ(storedAddress(home.store(), AddressUse::draw_list), "https://me:@site/?a=b:c@d");
  rememberAddress(home.store(), AddressUse::draw_list, "https://me:secret@site/");
  desk.texts = {"https://me@site/"};
  EXPECT_EQ(changeAddress(home.store(), desk, AddressUse::draw_list), Outcome::done);
  EXPECT_EQ(storedAddress(home.store(), AddressUse::draw_list), "https://me:secret@site/") << "left as it is";
  desk.texts = {"b", std::nullopt, " "};  // the first is refused
  EXPECT_EQ(changeAddress(home.store(), desk, AddressUse::draw_list), Outcome::refused);
  EXPECT_EQ(changeAddress(home.store(), desk, AddressUse::draw_list), Outcome::done);
  EXPECT_EQ(storedAddress(home.store(), AddressUse::draw_list), "");
  for (const std::string plain :
       {"http://site/a:b@c", "file:///a:b@c", "https://me@site/", "http://site:80/@"})
    EXPECT_EQ(shownAddress(plain), plain);
}

}  // namespace
}  // namespace lotmere::test
