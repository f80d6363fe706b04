#include <algorithm>

#include "cli_home.hpp"

namespace lotmere::test {
namespace {

class MainRoad : public testing::Test {
 protected:
  // Runs a command and compares all that it gives.
  void expectReply(const Arguments& arguments, const std::string& out, const std::string& err = "") const {
    SCOPED_TRACE(arguments.at(0) + ' ' + arguments.at(1));
    const Reply reply = home_.run(arguments);
    EXPECT_EQ(reply.status, 0);
    EXPECT_EQ(reply.out, out);
    EXPECT_EQ(reply.err, err);
  }
  void fetch(const std::string& list) const {
    home_.doStep({"draws", "fetch", "--all", home_.putFile("list.txt", list)});
  }
  [[nodiscard]] std::string outOf(const Arguments& arguments) const { return home_.run(arguments).out; }

  CliHome home_;
};

TEST_F(MainRoad, FromADrawListToATicketFile) {
  const std::string list = home_.putFile("list.txt", kDrawList);
  const std::string fault = "第 5 行（2024004 期）：红球 35 不对\n";
  const Reply first = home_.run({"draws", "fetch", list});
  EXPECT_EQ(first.err, "历史记录还是空的，首次下载请加 --all。\n");
  EXPECT_EQ(first.status, 1);
  expectReply({"draws", "fetch", "--all", list},
              "已成功更新!\n新增 5 期，更新 0 期，跳过 1 条无效数据，最新一期 2024006\n" + fault);
  expectReply({"draws", "list", "--last", "2"},
              "2024005 2024-01-11 04 07 11 17 22 27+08\n2024006 2024-01-14 01 11 14 19 20 27+03\n");

  const std::string picked =
      "红球拖码: 01 02 03 04 05 06 07 08\n红球胆码:\n蓝球拖码: 01 02\n蓝球胆码:\n注数: 56\n";
  expectReply({"numbers", "pick", "--red-tuo", "01,2-8", "--blue-tuo", "1,2"}, picked);
  expectReply({"numbers", "show"}, picked);
  // The conditions that a new store has switched on go off, but for the sum.
  expectReply({"conditions", "use", "9", "off"}, "9\tAC值\toff\t５～１０\n");
  for (const char* name : {"奇数个数", "大数个数", "最大间距", "连号"})
    home_.doStep({"conditions", "use", name, "off"});
  expectReply({"conditions", "allow", "总和值", "21-23, 24,25"}, "1\t总和值\ton\t２１～２５\n");
  // A 2 in a cell counts as 1.
  home_.store().db().exec("UPDATE 过滤条件 SET Value=2 WHERE Value=1 AND ID BETWEEN 1000 AND 1170");
  home_.close();
  const std::string conditions = outOf({"conditions", "list"});
  EXPECT_TRUE(conditions.starts_with("1\t总和值\ton\t２１～２５\n2\t奇数和值\toff")) << conditions;
  EXPECT_EQ(conditions.find("\ton\t", 15), std::string::npos);
  // Of the five draws the first has the sum 21; twelve sixes have a sum of 21 to 25.
  expectReply({"conditions", "strength", "总和值"}, "1\t总和值\ton\t0.00\t1\t5\n");
  expectReply({"conditions", "strength", "1", "--last", "4"}, "1\t总和值\ton\t0.00\t0\t4\n");
  const std::string strength = outOf({"conditions", "strength"});
  EXPECT_TRUE(strength.ends_with("\n-\t历史数据过滤\toff\t100.00\t5\t5\n")) << strength;
  EXPECT_NE(strength.find("\n30\t号码定位1\toff\t-\t-\t-\n"), std::string::npos);

  expectReply({"tickets", "init", "2024007"}, "初始化选号完成!共 ５６ 注！\n");
  // Nine sixes of 1 to 8 have a sum of 21 to 25, each with two blues.
  const std::string run = outOf({"tickets", "run", "2024007"});
  EXPECT_NE(run.find("[ 总和值 ]过滤后余：１８ 注\n"), std::string::npos) << run;
  EXPECT_TRUE(run.ends_with("[保六型]缩水后余：４ 注\n\n全部过滤缩水完成,余：４ 注\n")) << run;
  // No two of them have six numbers in common, blue included; worked out by hand.
  expectReply({"tickets", "list", "2024007"},
              "2024007 1 01 02 03 04 05 06+01\n2024007 2 01 02 03 04 05 07+02\n"
              "2024007 3 01 02 03 04 06 08+02\n2024007 4 01 02 03 04 07 08+01\n");
  expectReply({"tickets", "list", "2024008"}, "");

  const std::string target = (home_.path() / "tickets.txt").string();
  expectReply({"tickets", "export", target, "--columns", "序号,号码", "--format", "1"},
              "已导出 4 注到 " + target + "\n2024007 期的号码按当时的设置过滤，设置至今未变。\n");
  EXPECT_EQ(readFile(target).substr(0, 34), "1,,,,,,,01,02,03,04,05,06|01\r\n2,,,");
  expectReply({"tickets", "clear", "--answer", "yes"}, "删除记录完成！\n", "确认要删除全部记录吗？ [删除]\n");
}

TEST_F(MainRoad, SetsWithNamesAndTheWayBack) {
  fetch(kDrawList);
  const std::string file = (home_.path() / "周末.txt").string();
  home_.doStep({"numbers", "pick", "--red-tuo", "1-8", "--blue-tuo", "1,2"});
  const std::string picked = outOf({"numbers", "show"});
  expectReply({"sets", "save", "周末", "--with-numbers"}, "已保存方案“周末”。\n");
  home_.doStep({"conditions", "allow", "总和值", "21-25"});
  home_.doStep({"numbers", "clear"});
  expectReply({"sets", "save", "小和"}, "已保存方案“小和”。\n");
  expectReply({"sets", "list"}, "周末\t含选号\t3 项不同\n小和\t-\t相同\n");
  expectReply({"sets", "diff", "周末", "小和"}, "总和值\t开 60-143\t开 21-25\n");
  expectReply({"conditions", "undo"}, "已撤销：红球拖码、蓝球拖码。\n");
  expectReply({"conditions", "undo"}, "已撤销：总和值。\n");
  expectReply({"conditions", "redo"}, "已重做：总和值。\n");
  EXPECT_EQ(outOf({"numbers", "show"}), picked);

  expectReply({"sets", "export", "周末", file}, "已把方案“周末”写到 " + file + "。\n");
  expectReply({"--answer", "yes", "sets", "delete", "周末"}, "",
              "确认要删除方案“周末”吗？删除后不能恢复。 [删除]\n");
  expectReply({"sets", "import", file}, "已读入方案“周末”。\n");

  // 56 tickets, of which a run leaves four; the way back and forth, and what is said of them.
  home_.doStep({"conditions", "use", "9", "off"});
  for (const char* name : {"奇数个数", "大数个数", "最大间距", "连号"})
    home_.doStep({"conditions", "use", name, "off"});
  expectReply({"--answer", "yes", "sets", "save", "小和"}, "已保存方案“小和”。\n",
              "已有方案“小和”，要替换它吗？ [替换]\n");
  home_.doStep({"tickets", "init", "2024006"});
  const std::string before = outOf({"tickets", "list"});
  home_.doStep({"tickets", "run", "2024006"});
  const std::string after = outOf({"tickets", "list"});
  EXPECT_NE(before, after);
  const std::string checked = outOf({"tickets", "check", "2024006"});
  EXPECT_TRUE(checked.ends_with("2024006 期的号码按方案“小和”过滤，设置至今未变。\n")) << checked;
  expectReply({"sets", "load", "周末", "--with-numbers"},
              "已载入方案“周末”，改变了：总和值、最大间距、连号 等 6 项。\n");
  EXPECT_TRUE(
      outOf({"tickets", "check", "2024006"})
          .ends_with("2024006 期的号码按方案“小和”过滤，此后改变了：总和值、最大间距、连号 等 6 项。\n"));
  expectReply({"tickets", "undo"}, "已撤销[过滤缩水]，表格中现有 ５６ 注。\n");
  EXPECT_EQ(outOf({"tickets", "list"}), before);
  expectReply({"tickets", "redo"}, "已重做[过滤缩水]，表格中现有 ４ 注。\n");
  EXPECT_EQ(outOf({"tickets", "list"}), after);
}

TEST_F(MainRoad, TicketsTravelAsCompoundBets) {
  const std::string target = (home_.path() / "bets.txt").string();
  home_.doStep({"numbers", "pick", "--red-tuo", "1-3,5,8,13,21", "--blue-tuo", "4,9"});
  home_.doStep({"tickets", "init", "2024007"});
  const std::string before = outOf({"tickets", "list"});
  expectReply({"tickets", "export", target, "--compound"},
              "已导出 14 注，合成 1 行复式，到 " + target + "\n");
  EXPECT_EQ(readFile(target), "01 02 03 05 08 13 21 + 04 09 (14注)\r\n");
  expectReply({"tickets", "import", target, "--format", "3", "--period", "2024007", "--existing", "replace"},
              "数据导入完成，共导入：１４ 注！\n");
  EXPECT_EQ(outOf({"tickets", "list"}), before);
}

TEST_F(MainRoad, SettingsOfTheCommandLineStandWhereTheyBelong) {
  const auto stored = [&](const std::string& select) {
    SQLite::Database db(home_.home().mainDb().string());
    return db.execAndGet("SELECT " + select).getString();
  };
  fetch(kDrawList);
  for (const auto& [command, cell, answer] : {std::tuple{"tolerance", "3901", "号码定位容错值\t3\n"},
                                              {"tolerance-all", "3904", "全部条件容错值\t3\n"},
                                              {"shrink", "3900", "缩水类型\t保三型\n"}}) {
    const std::string others = std::string(R"(group_concat("Value") FROM "过滤条件" WHERE "ID"<>)") + cell;
    const std::string before = stored(others);
    expectReply({"conditions", command, "３"}, answer);
    EXPECT_EQ(stored(std::string(R"("Value" FROM "过滤条件" WHERE "ID"=)") + cell), "3");
    EXPECT_EQ(stored(others), before) << command << " writes one cell";
  }
  expectReply({"conditions", "shrink", "6", "--fewer", "on", "--effort", "7"},
              "缩水类型\t保六型\n-\t精简缩水\ton\t力度 7\n");
  EXPECT_EQ(stored(R"(group_concat("Value") FROM "过滤条件" WHERE "ID" BETWEEN 3900 AND 3903)"), "6,3,1,7");
  EXPECT_TRUE(outOf({"conditions", "show"}).ends_with(" 精简缩水： 使 用，力度 ７\n\n"));
  expectReply({"conditions", "use", "精简缩水", "off"}, "-\t精简缩水\toff\t力度 7\n");
  EXPECT_EQ(outOf({"conditions", "show"}).find("精简缩水"), std::string::npos);
  expectReply({"conditions", "shrink", "6", "--effort", "3"}, "缩水类型\t保六型\n-\t精简缩水\toff\t力度 3\n");
  const std::string range = "２０２４００２～２０２４００５，最大匹配值 ３（自选范围）\n";
  const std::string match = "-\t历史数据过滤\ton\t" + range;
  const std::string fewer = "-\t精简缩水\toff\t力度 3\n";
  expectReply({"conditions", "match", "2024002", "2024005", "3"}, match);
  EXPECT_TRUE(outOf({"conditions", "list"})
                  .ends_with("\n463\t十二区间12\toff\t０～６\n-\t全部条件容错值\ton\t3\n" + fewer + match));
  EXPECT_TRUE(outOf({"conditions", "show"}).ends_with(" 历史数据过滤： " + range + "\n"));
  home_.doStep({"conditions", "use", "历史数据过滤", "off"});
  EXPECT_EQ(outOf({"conditions", "show"}).find("历史数据过滤"), std::string::npos);

  home_.store().db().exec(R"(UPDATE "历史数据过滤" SET "自选范围"=0, "最小值"=2003001, "最大值"=2003001)");
  expectReply(
      {"conditions", "use", "历史数据过滤", "on"},
      "-\t历史数据过滤\ton\t２０２４００１～２０２４００６，最大匹配值 ３（打开设置页面时更新为最近50期）\n");

  // The five draws of the list hold 3, 1, 0, 0 and 1 reds of 1 to 3.
  const std::string counts = R"(group_concat("区间1",'') FROM "历史记录" ORDER BY "期号")";
  const std::string factory = stored(counts);
  expectReply({"conditions", "interval", "1", "1-3"},
              "区间重新划分之后，各区间的开出号码个数需要重新计算。。。\n区间1\t1-3\n");
  EXPECT_EQ(stored(counts), "31001");
  expectReply({"--answer", "yes", "conditions", "reset"}, "完成，过滤条件已经还原为默认值！\n",
              "要把全部过滤条件还原为默认值，并清空已选的号码吗？ [还原]\n");
  EXPECT_EQ(stored(counts), factory) << "the counts follow the intervals back";
  EXPECT_EQ(stored(R"("使用状态"||"自选范围" FROM "历史数据过滤")"), "00");
  // Cut short between the intervals and the recount: the next command of any kind counts.
  home_.store().db().exec(R"(UPDATE "号码特性" SET "区间1"="号码"<=3)");
  home_.close();
  EXPECT_EQ(stored(counts), factory);
  home_.doStep({"draws", "list"});
  EXPECT_EQ(stored(counts), "31001");
}

TEST_F(MainRoad, DrawsComeFromAFileOfTheirOwn) {
  const std::string file = (home_.path() / "draws.txt").string();
  const auto import = [&](const std::string& text, Arguments more = {}) {
    home_.putFile("draws.txt", text);
    more.insert(more.begin(), {"draws", "import", file});
    return home_.run(more);
  };
  const std::string own =
      "2024001 2024-01-02 01 08 09 10 21 33+09\n2024002 2024-01-04 01 02 03 04 05 06+08\n";
  EXPECT_EQ(
      import(own + "2024003 2024-01-07 01 02 03 04 05 06+18").out,
      "读到 2 期：新增 2 期，更改 0 期，跳过 1 行，最新一期 2024002\n第 3 行（2024003 期）：蓝球 18 不对\n");
  expectReply({"draws", "list"}, own);
  const std::string other = "24002,2024/1/4,1,2,3,4,5,7,8";
  const Reply asked = import(other);
  EXPECT_EQ(asked.status, 1);
  EXPECT_EQ(asked.err,
            "有 １ 期和历史记录里的不同： 2024002 期 　原有：2024-01-04  01 02 03 04 05 06+08 "
            "　新的：2024-01-04  01 02 03 04 05 07+08 要用新的替换原有的吗？ "
            "没有执行：请加 --answer yes（替换）或 --answer no（保留原有的）。\n");
  expectReply({"draws", "list"}, own);
  EXPECT_EQ(import(other, {"--existing", "keep"}).err, "");
  expectReply({"draws", "list"}, own);
  EXPECT_EQ(import(other, {"--existing", "replace"}).out,
            "读到 1 期：新增 0 期，更改 1 期，跳过 0 行，最新一期 2024002\n");
  EXPECT_EQ(outOf({"draws", "list", "--last", "1"}), "2024002 2024-01-04 01 02 03 04 05 07+08\n");
  EXPECT_EQ(import("2024003 01 02 03 04 05 06+07").err,
            "没有导入开奖数据：这份数据没有开奖日期，每一行要有期号、开奖日期和七个号码。\n");
}

TEST_F(MainRoad, SingleDrawsAreAddedReplacedAndDeleted) {
  // As a ball is written: 08 and 09 are no octal numbers, and 010 is ten.
  expectReply({"draws", "add", "2024001", "2024-01-02", "33", "09", "21", "08", "010", "1", "09"},
              "2024001 2024-01-02 01 08 09 10 21 33+09\n");
  expectReply({"draws", "add", "２０２４００２", "2024-01-05", "1", "2", "3", "4", "5", "6", "8"},
              "2024002 2024-01-05 01 02 03 04 05 06+08\n");
  const Arguments again{"draws", "add", "2024002", "2024-01-04", "1", "2", "3", "4", "5", "6", "8"};
  const Reply refused = home_.run(again);
  EXPECT_EQ(refused.status, 1);
  EXPECT_TRUE(refused.err.ends_with("没有执行：请加 --answer yes（替换）或 --answer no（不替换）。\n"))
      << refused.err;
  const std::string question = "要删除这一期开奖记录吗？ 2024001 期  2024-01-02  01 08 09 10 21 33+09 ";
  expectReply({"--answer", "yes", "draws", "delete", "2024001"}, "删除完成！\n", question + "[删除]\n");
  expectReply({"draws", "list"}, "2024002 2024-01-05 01 02 03 04 05 06+08\n");
}

TEST_F(MainRoad, AddressesAreShownAndChanged) {
  const std::string path = (home_.path() / "a list.txt").string();
  const std::string list = home_.putFile("a list.txt", kDrawList);
  const std::string address = "file://" + (home_.path() / "a%20list.txt").string();
  expectReply({"draws", "address", "list"}, "还没有设置地址\n");
  expectReply({"draws", "address", "list", path}, address + "\n");
  home_.doStep({"draws", "fetch", "--all"});
  home_.doStep({"draws", "fetch", " " + list + "\t"});
  expectReply({"draws", "address", "page", "https://me:secret@site/d/"}, "https://me@site/d/\n");
  expectReply({"draws", "address", "list"}, address + "\n");
  expectReply({"draws", "address", "page", " "}, "还没有设置地址\n");
}

TEST_F(MainRoad, OwnSetsAndReset) {
  constexpr std::string_view steps = "设置步骤";  // which tell how it came there
  home_.doStep({"draws", "list"});
  const std::string factory = home_.contents(steps);
  home_.doStep({"conditions", "group", "10", "1,33"});
  EXPECT_NE(home_.contents(steps), factory);
  home_.doStep({"conditions", "group", "10", "无"});
  EXPECT_EQ(home_.contents(steps), factory);
  home_.doStep({"conditions", "interval", "4", "1-7"});
  expectReply({"numbers", "pick", "--red-dan", "1-4", "--red-tuo", "32,33", "--blue-dan", "16"},
              "红球拖码: 32 33\n红球胆码: 01 02 03 04\n蓝球拖码:\n蓝球胆码: 16\n注数: 1\n");
  home_.doStep({"--answer", "yes", "conditions", "reset"});
  EXPECT_EQ(home_.contents(steps), factory);
  home_.doStep({"numbers", "pick", "--red-tuo", "25-33", "--blue-tuo", "16"});
  home_.doStep({"numbers", "clear"});
  EXPECT_EQ(home_.contents(steps), factory);
}

TEST(Help, StandsOnEveryLevelWithoutAHome) {
  for (const Arguments& level : {Arguments{}, {"draws"}, {"numbers", "pick"}, {"tickets", "export"}}) {
    Arguments call = level;
    call.emplace_back("--help");
    const Reply reply = runBare(call);
    EXPECT_EQ(reply.status, 0);
    EXPECT_EQ(reply.err, "");
    EXPECT_NE(reply.out.find(level.empty() ? "lotmere-cli" : level.back()), std::string::npos) << reply.out;
  }
}

TEST_F(MainRoad, AnalysesAnswerALineANumberOrADraw) {
  fetch(kDrawList);
  const std::pair<Arguments, std::string> cases[] = {
      {{"omission", "red"}, "04\t2\t2\t2\t2\t1\n"},
      {{"omission", "red"}, "27\t3\t2\t1\t0\t0\n"},
      {{"omission", "red", "2024005"}, "27\t2\t2\t2\t0\t0\n"},
      {{"omission", "blue", "2025001"}, "07\t1\t—\t—\t—\t4\n"},
      {{"counts", "red", "2024002", "2024005"}, "14\t2\n"},
      {{"counts", "red", "2024005", "2024002"}, "14\t0\n"},
      {{"counts", "blue", "2024002", "2024005"}, "01\t1\n"},
      {{"numbers", "hints", "2024005"}, "红球 01 02 03 04 05 06\n蓝球 01 02 03 04 05\n"},
      {{"draws", "distribution", "--all"}, " 24 .. .. .. .. .. .. .. 32 33 01 .. "}};
  for (const auto& [arguments, line] : cases)
    EXPECT_NE(outOf(arguments).find(line), std::string::npos) << arguments[0] << ' ' << arguments[1];
  const std::string next = outOf({"numbers", "hints", "2024007"});
  EXPECT_NE(outOf({"numbers", "hints", "2024006"}), next);
  EXPECT_EQ(outOf({"numbers", "hints"}), next) << "the next period";
}

TEST_F(MainRoad, DrawsAreSearchedToldAndCountedAnew) {
  fetch(kDrawList);
  expectReply({"draws", "search", "红球6=27", "开奖日期=2024-01-1"},
              "2024005 2024-01-11 04 07 11 17 22 27+08\n2024006 2024-01-14 01 11 14 19 20 27+03\n");
  expectReply({"draws", "search", "红球6=27", "蓝球=1"}, "2024003 2024-01-07 06 07 14 16 20 27+12\n");
  for (const char* term : {"红球6=7", "红球6=27="})  // a text may hold the sign
    expectReply({"draws", "search", term}, "", "没有符合条件的记录。\n");
  home_.doStep({"draws", "add", "2024007", "2025-01-02", "1", "2", "3", "4", "5", "6", "7"});
  const std::string status = outOf({"draws", "status"});
  EXPECT_TRUE(
      status.starts_with("◆◇◆→  历史记录： 不完整，请下载或手工添加开奖记录  ←◆◇◆\n"
                         "※※※  2025001 期 于 2025-01-05 开奖     今天是： "))
      << status;
  EXPECT_TRUE(status.ends_with("  ※※※\n历史记录中间缺少 2024004 期\n")) << status;

  home_.store().db().exec("UPDATE 历史记录 SET 和值=NULL");
  home_.close();
  expectReply({"draws", "stats", "2024002", "2024005"}, "统计完成，共 3 期\n");
  EXPECT_EQ(home_.store().value("SELECT total(期号*(和值>0)) FROM 历史记录"), 2024002 + 2024003 + 2024005);
  for (PeriodNo period = 2025001; period <= 2025095; ++period)
    putDraw(home_.store(), period, "2025-01-05", {{1, 2, 3, 4, 5, 6}, 7});
  home_.close();
  const std::string recent = outOf({"draws", "distribution"});
  EXPECT_EQ(std::count(recent.begin(), recent.end(), '\n'), 100);
  EXPECT_TRUE(recent.starts_with("2024002 ")) << recent;
  EXPECT_TRUE(outOf({"draws", "distribution", "--all"}).starts_with("2024001 01 02 "));
}

}  // namespace
}  // namespace lotmere::test
