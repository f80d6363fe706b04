#include <fmt/format.h>

#include <algorithm>

#include "cli_home.hpp"

namespace lotmere::test {
namespace {

// Runs a command and compares all that it gives.
void expect_Reply(const CliHome& home, const Arguments& arguments, const std::string& out,
                  const std::string& err = "") {
  SCOPED_TRACE(arguments.at(0) + ' ' + arguments.at(1));
  const Reply reply = home.run(arguments);
  EXPECT_EQ(reply.status, 0);
  EXPECT_EQ(reply.out, out);
  EXPECT_EQ(reply.err, err);
}

TEST(MainRoad, FromADrawListToATicketFile) {
  const CliHome home;
  const std::string list = home.put_File("list.txt", kDrawList);
  const std::string fault = "第 5 行（2024004 期）：红球 35 不对\n";
  expect_Reply(home, {"draws", "fetch", list, "--all"},
               "已成功更新!\n新增 5 期，更新 0 期，跳过 1 条无效数据，最新一期 2024006\n" + fault);
  // The address is remembered.
  expect_Reply(home, {"draws", "fetch", "--all"},
               "已成功更新!\n新增 0 期，更新 0 期，跳过 1 条无效数据，最新一期 "
               "2024006\n没有比现有记录更新的开奖数据。\n" +
                   fault);
  expect_Reply(home, {"draws", "list", "--last", "2"},
               "2024005 2024-01-11 04 07 11 17 22 27+08\n2024006 2024-01-14 01 11 14 19 20 27+03\n");

  const std::string picked =
      "红球拖码: 01 02 03 04 05 06 07 08\n红球胆码:\n蓝球拖码: 01 02\n蓝球胆码:\n注数: 56\n";
  expect_Reply(home, {"numbers", "pick", "--red-tuo", "01,2-8", "--blue-tuo", "1,2"}, picked);
  expect_Reply(home, {"numbers", "show"}, picked);
  // The conditions that a new store has switched on go off, but for the sum.
  expect_Reply(home, {"conditions", "use", "9", "off"}, "9\tAC值\toff\t５～１０\n");
  for (const char* name : {"奇数个数", "大数个数", "最大间距", "连号"})
    home.do_Step({"conditions", "use", name, "off"});
  expect_Reply(home, {"conditions", "allow", "总和值", "21-23, 24,25"}, "1\t总和值\ton\t２１～２５\n");
  const std::string conditions = home.run({"conditions", "list"}).out;
  EXPECT_TRUE(conditions.starts_with("1\t总和值\ton\t２１～２５\n2\t奇数和值\toff")) << conditions;
  EXPECT_EQ(conditions.find("\ton\t", 15), std::string::npos);
  // Of the five draws the first has the sum 21; twelve sixes have a sum of 21 to 25.
  expect_Reply(home, {"conditions", "strength", "总和值"}, "1\t总和值\ton\t0.00\t1\t5\n");
  expect_Reply(home, {"conditions", "strength", "1", "--last", "4"}, "1\t总和值\ton\t0.00\t0\t4\n");
  const std::string strength = home.run({"conditions", "strength"}).out;
  EXPECT_TRUE(strength.ends_with("\n-\t历史数据过滤\toff\t100.00\t5\t5\n")) << strength;
  EXPECT_NE(strength.find("\n30\t号码定位1\toff\t-\t-\t-\n"), std::string::npos);

  expect_Reply(home, {"tickets", "init", "2024007"}, "初始化选号完成!共 ５６ 注！\n");
  // Nine sixes of 1 to 8 have a sum of 21 to 25, each with two blues.
  const Reply run = home.run({"tickets", "run", "2024007"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("[ 总和值 ]过滤后余：１８ 注\n"), std::string::npos) << run.out;
  EXPECT_TRUE(run.out.ends_with("[保六型]缩水后余：４ 注\n\n全部过滤缩水完成,余：４ 注\n")) << run.out;
  // No two of them have six numbers in common, blue included; worked out by hand.
  expect_Reply(home, {"tickets", "list", "2024007"},
               "2024007 1 01 02 03 04 05 06+01\n2024007 2 01 02 03 04 05 07+02\n"
               "2024007 3 01 02 03 04 06 08+02\n2024007 4 01 02 03 04 07 08+01\n");
  expect_Reply(home, {"tickets", "list", "2024008"}, "");

  const std::string target = (home.path() / "tickets.txt").string();
  expect_Reply(home, {"tickets", "export", target, "--columns", "序号,号码", "--format", "1"},
               "已导出 4 注到 " + target + "\n");
  EXPECT_EQ(read_File(target).substr(0, 34), "1,,,,,,,01,02,03,04,05,06|01\r\n2,,,");

  EXPECT_EQ(home.run({"--answer", "no", "tickets", "clear"}).status, 1);
  expect_Reply(home, {"tickets", "clear", "--answer", "yes"}, "删除记录完成！\n",
               "确认要删除全部记录吗？ [删除]\n");
  expect_Reply(home, {"tickets", "list"}, "");
}

TEST(MainRoad, SettingsOfTheCommandLineStandWhereTheyBelong) {
  const CliHome home;
  const auto stored = [&](const std::string& sql) {
    return SQLite::Database(home.home().main_Db().string(), SQLite::OPEN_READONLY)
        .execAndGet(sql)
        .getString();
  };
  home.do_Step({"draws", "fetch", home.put_File("list.txt", kDrawList), "--all"});
  for (const auto& [command, cell] : {std::pair{"tolerance", "3901"}, {"shrink", "3900"}}) {
    const std::string others =
        std::string(R"(SELECT group_concat("Value") FROM "过滤条件" WHERE "ID"<>)") + cell;
    const std::string before = stored(others);
    home.do_Step({"conditions", command, "3"});
    EXPECT_EQ(stored(std::string(R"(SELECT "Value" FROM "过滤条件" WHERE "ID"=)") + cell), "3");
    EXPECT_EQ(stored(others), before) << command << " writes one cell";
  }
  const std::string match =
      "-\t历史数据过滤\ton\t２０２４００２～２０２４００５，最大匹配值 ３（自选范围）\n";
  expect_Reply(home, {"conditions", "match", "2024002", "2024005", "3"}, match);
  EXPECT_TRUE(home.run({"conditions", "list"}).out.ends_with("\n463\t十二区间12\toff\t０～６\n" + match));
  EXPECT_TRUE(
      home.run({"conditions", "show"})
          .out.ends_with(" 历史数据过滤： ２０２４００２～２０２４００５，最大匹配值 ３（自选范围）\n\n"));
  home.do_Step({"conditions", "use", "历史数据过滤", "off"});
  EXPECT_EQ(home.run({"conditions", "show"}).out.find("历史数据过滤"), std::string::npos);

  // The five draws of the list hold 3, 1, 0, 0 and 1 reds of 1 to 3.
  const std::string counts = R"(SELECT group_concat("区间1",'') FROM "历史记录" ORDER BY "期号")";
  const std::string factory = stored(counts);
  expect_Reply(home, {"conditions", "interval", "1", "1-3"},
               "区间重新划分之后，各区间的开出号码个数需要重新计算。。。\n");
  EXPECT_EQ(stored(counts), "31001");
  expect_Reply(home, {"conditions", "reset"}, "完成，过滤条件已经还原为默认值！\n");
  EXPECT_EQ(stored(counts), factory) << "the counts follow the intervals back";
  EXPECT_EQ(stored(R"(SELECT "使用状态"||"自选范围" FROM "历史数据过滤")"), "00");
  // Cut short between the intervals and the recount: the next command of any kind counts.
  {
    Store store(home.home().main_Db());
    store.db().exec(R"(UPDATE "号码特性" SET "区间1"="号码"<=3)");
  }
  EXPECT_EQ(stored(counts), factory);
  home.do_Step({"draws", "list"});
  EXPECT_EQ(stored(counts), "31001");
}

TEST(MainRoad, SingleDrawsAreAddedReplacedAndDeleted) {
  const CliHome home;
  // As a ball is written: 08 and 09 are no octal numbers, and 010 is ten.
  expect_Reply(home, {"draws", "add", "2024001", "2024-01-02", "33", "09", "21", "08", "010", "1", "09"},
               "2024001 2024-01-02 01 08 09 10 21 33+09\n");
  expect_Reply(home, {"draws", "add", "2024001", "2024-01-03", "1", "2", "3", "4", "5", "6", "7"},
               "2024001 2024-01-03 01 02 03 04 05 06+07\n");
  expect_Reply(home, {"draws", "list"}, "2024001 2024-01-03 01 02 03 04 05 06+07\n");
  expect_Reply(home, {"draws", "stats", "2024001", "2024001"}, "统计完成，共 1 期\n");
  expect_Reply(home, {"draws", "add", "２０２４００２", "2024-01-05", "1", "2", "3", "4", "5", "6", "8"},
               "2024002 2024-01-05 01 02 03 04 05 06+08\n");
  const std::string question = "要删除这一期开奖记录吗？ 2024001 期  2024-01-03  01 02 03 04 05 06+07 ";
  expect_Reply(home, {"--answer", "yes", "draws", "delete", "2024001"}, "删除完成！\n",
               question + "[删除]\n");
  expect_Reply(home, {"draws", "list"}, "2024002 2024-01-05 01 02 03 04 05 06+08\n");
}

TEST(MainRoad, DrawsAreSearchedAndTheirStateIsTold) {
  const CliHome home;
  home.do_Step({"draws", "fetch", "--all", home.put_File("list.txt", kDrawList)});
  expect_Reply(home, {"draws", "search", "红球6=27"},
               "2024003 2024-01-07 06 07 14 16 20 27+12\n2024005 2024-01-11 04 07 11 17 22 27+08\n"
               "2024006 2024-01-14 01 11 14 19 20 27+03\n");
  expect_Reply(home, {"draws", "search", "红球6=27", "开奖日期=2024-01-1", "蓝球=8"},
               "2024005 2024-01-11 04 07 11 17 22 27+08\n");
  expect_Reply(home, {"draws", "search", "期号=2025"}, "", "没有符合条件的记录。\n");
  const std::string state = home.run({"draws", "status"}).out;
  EXPECT_TRUE(
      state.starts_with("◆◇◆→  历史记录： 不完整，请下载或手工添加开奖记录  ←◆◇◆\n"
                        "※※※  2024007 期 于 2024-01-16 开奖     今天是： "))
      << state;
  EXPECT_TRUE(state.ends_with("  ※※※\n历史记录中间缺少 2024004 期\n")) << state;
}

TEST(MainRoad, AddressesAreShownAndChanged) {
  const CliHome home;
  const std::string list = home.put_File("a list.txt", kDrawList);
  expect_Reply(home, {"draws", "address", "list"}, "还没有设置地址\n");
  const std::string path = (home.path() / "a list.txt").string();
  const std::string address = "file://" + (home.path() / "a%20list.txt").string();
  expect_Reply(home, {"draws", "address", "list", path}, address + "\n");
  home.do_Step({"draws", "fetch", "--all"});
  EXPECT_EQ(home.run({"draws", "list", "--last", "1"}).out.substr(0, 7), "2024006");
  home.do_Step({"draws", "fetch", " " + list + "\t"});
  expect_Reply(home, {"draws", "address", "page", "https://me:secret@site/d/"}, "https://me@site/d/\n");
  expect_Reply(home, {"draws", "address", "list"}, address + "\n");
  expect_Reply(home, {"draws", "address", "page", " "}, "还没有设置地址\n");
}

TEST(MainRoad, AFirstFetchSaysWhatItDidNotReach) {
  const CliHome home;
  const std::string list = home.put_File("list.txt", kDrawList);
  const Reply one = home.run({"draws", "fetch", list});
  EXPECT_TRUE(one.out.ends_with("历史记录还是空的，首次下载请加 --all\n")) << one.out;
  EXPECT_EQ(home.run({"draws", "fetch", "--all"}).out.find("--all"), std::string::npos);
}

TEST(MainRoad, OwnSetsAndReset) {
  const CliHome home;
  home.do_Step({"draws", "list"});
  const std::string factory = home.contents();
  home.do_Step({"conditions", "group", "10", "1,33"});
  EXPECT_NE(home.contents(), factory);
  home.do_Step({"conditions", "group", "10", "无"});
  EXPECT_EQ(home.contents(), factory);
  const std::string recounted = "区间重新划分之后，各区间的开出号码个数需要重新计算。。。\n";
  expect_Reply(home, {"conditions", "interval", "4", "1-7"}, recounted);
  expect_Reply(home, {"numbers", "pick", "--red-dan", "1-4", "--red-tuo", "32,33", "--blue-dan", "16"},
               "红球拖码: 32 33\n红球胆码: 01 02 03 04\n蓝球拖码:\n蓝球胆码: 16\n注数: 1\n");
  expect_Reply(home, {"conditions", "reset"}, "完成，过滤条件已经还原为默认值！\n");
  EXPECT_EQ(home.contents(), factory);
  home.do_Step({"numbers", "pick", "--red-tuo", "25-33", "--blue-tuo", "16"});
  home.do_Step({"numbers", "clear"});
  EXPECT_EQ(home.contents(), factory);
}

TEST(Help, StandsOnEveryLevelWithoutAHome) {
  for (const Arguments& level : {Arguments{}, {"draws"}, {"numbers", "pick"}, {"tickets", "export"}}) {
    Arguments call = level;
    call.emplace_back("--help");
    const Reply reply = run_Bare(call);
    EXPECT_EQ(reply.status, 0);
    EXPECT_EQ(reply.err, "");
    EXPECT_NE(reply.out.find(level.empty() ? "lotmere-cli" : level.back()), std::string::npos) << reply.out;
  }
}

TEST(Analyses, AnswerALineANumberOrADraw) {
  const CliHome home;
  home.do_Step({"draws", "fetch", "--all", home.put_File("list.txt", kDrawList)});
  const std::pair<Arguments, std::string> cases[] = {
      {{"omission", "red"}, "04\t2\t2\t2\t2\t1\n"},
      {{"omission", "red"}, "07\t2\t2\t2\t0\t1\n"},
      {{"omission", "red"}, "27\t3\t2\t1\t0\t0\n"},
      {{"omission", "red", "2024005"}, "27\t2\t2\t2\t0\t0\n"},
      {{"omission", "blue", "2025001"}, "07\t1\t—\t—\t—\t4\n"},
      {{"counts", "red", "2024002", "2024005"}, "14\t2\n"},
      {{"counts", "red", "2024005", "2024002"}, "14\t0\n"},
      {{"counts", "blue", "2024002", "2024005"}, "01\t1\n"},
      {{"numbers", "hints", "2024005"}, "红球 01 02 03 04 05 06\n蓝球 01 02 03 04 05\n"},
      {{"draws", "distribution", "--all"}, " 24 .. .. .. .. .. .. .. 32 33 01 .. "}};
  for (const auto& [arguments, line] : cases)
    EXPECT_NE(home.run(arguments).out.find(line), std::string::npos) << arguments[0] << ' ' << arguments[1];
  const auto hints = [&](const char* period) { return home.run({"numbers", "hints", period}).out; };
  EXPECT_NE(hints("2024006"), hints("2024007"));
  EXPECT_EQ(home.run({"numbers", "hints"}).out, hints("2024007")) << "the next period";
}

TEST(Draws, AreSearchedToldAndCountedAnew) {
  CliHome home;
  home.do_Step({"draws", "fetch", "--all", home.put_File("list.txt", kDrawList)});
  expect_Reply(home, {"draws", "search", "红球6=27", "开奖日期=2024-01-1"},
               "2024005 2024-01-11 04 07 11 17 22 27+08\n2024006 2024-01-14 01 11 14 19 20 27+03\n");
  expect_Reply(home, {"draws", "search", "红球6=27", "蓝球=1"}, "2024003 2024-01-07 06 07 14 16 20 27+12\n");
  expect_Reply(home, {"draws", "search", "红球6=7"}, "", "没有符合条件的记录。\n");
  home.do_Step({"draws", "add", "2024007", "2025-01-02", "1", "2", "3", "4", "5", "6", "7"});
  const std::string status = home.run({"draws", "status"}).out;
  EXPECT_TRUE(status.starts_with("◆◇◆→  历史记录： 不完整，")) << status;
  EXPECT_NE(status.find("\n※※※  2025001 期 于 2025-01-05 开奖     今天是： "), std::string::npos) << status;

  home.store().db().exec("UPDATE 历史记录 SET 和值=NULL");
  home.close();
  expect_Reply(home, {"draws", "stats", "2024002", "2024005"}, "统计完成，共 3 期\n");
  EXPECT_EQ(home.store().value("SELECT total(期号*(和值>0)) FROM 历史记录"), 2024002 + 2024003 + 2024005);
  for (PeriodNo period = 2025001; period <= 2025095; ++period)
    put_Draw(home.store(), period, "2025-01-05", {{1, 2, 3, 4, 5, 6}, 7});
  home.close();
  const std::string recent = home.run({"draws", "distribution"}).out;
  EXPECT_TRUE(std::count(recent.begin(), recent.end(), '\n') == 100 &&
              recent.starts_with("2024001 ") == false)
      << recent;
  EXPECT_TRUE(home.run({"draws", "distribution", "--all"}).out.starts_with("2024001 01 02 "));
}

TEST(Analyses, OmissionTellsFiveDifferentFigures) {
  const CliHome home;
  // Red 33 and blue 16 come at the places 1, 6 and 7 of thirteen draws.
  std::string list = "=336=\n";
  for (int i = 0; i < 13; ++i) {
    const bool hit = i == 1 || i == 6 || i == 7;
    list += fmt::format("{} 2024/01/02 01 02 03 04 05 {} {}\n", 2024001 + i, hit ? "33" : "06",
                        hit ? "16" : "01");
  }
  home.do_Step({"draws", "fetch", "--all", home.put_File("list.txt", list)});
  for (const auto& [balls, number] : {std::pair{"red", "33"}, {"blue", "16"}}) {
    EXPECT_TRUE(home.run({"omission", balls}).out.ends_with(std::string(number) + "\t3\t4\t2\t0\t5\n"));
    EXPECT_TRUE(
        home.run({"omission", balls, "2024007"}).out.ends_with(std::string(number) + "\t2\t4\t5\t4\t0\n"));
  }
}

TEST(TicketFiles, ComeBackInAndAreCheckedAgainstTheDraw) {
  const CliHome home;
  home.do_Step({"draws", "fetch", "--all", home.put_File("list.txt", kDrawList)});
  home.put_File("in.txt", "01,11,14,19,20,27+03\r\n01 11 14 19 20 27 04\nnothing here\n");
  home.do_Step({"tickets", "import", (home.path() / "in.txt").string(), "--period", "2024006"});
  EXPECT_EQ(home.run({"tickets", "list"}).out,
            "2024006 1 01 11 14 19 20 27+03\n2024006 2 01 11 14 19 20 27+04\n");
  const Reply check = home.run({"tickets", "check", "2024006"});
  EXPECT_EQ(check.status, 0);
  EXPECT_NE(check.out.find("\n\n一等奖： １ 注\n\n二等奖： １ 注\n\n三等奖： ０ 注\n"), std::string::npos)
      << check.out;
}

}  // namespace
}  // namespace lotmere::test
