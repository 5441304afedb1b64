// The built flagquiz program, run as a player or another program would run it: headless frames and a
// screenshot, scripts from a file and from standard input, the log copies, and the exit statuses of bad
// input and of a missing display.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Result of one run; status stays -1 unless the command exited normally.
struct Outcome {
  int status = -1;
  std::string out, err;
};

// Wraps a string in single quotes for the shell. A quote inside closes the string, adds an escaped
// quote and opens it again: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Binary mode keeps PNG bytes and carriage returns unchanged. A file that cannot be opened reads
// as an empty string, so a missing output shows up as a failed search rather than an exception.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Gives each test its own folder and runs the program in it through the shell. Start collects exit
// status, standard output and standard error, and may be called several times in a test. Later
// calls overwrite the captured streams but keep the data folder, so a second run sees what the
// first one saved there.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(FLAGQUIZ_BINARY)) GTEST_SKIP() << "flagquiz is not built: " << FLAGQUIZ_BINARY;
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders.
    dir = fs::temp_directory_path() / ("flagquiz_e2e_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by an earlier process with the same id would otherwise leak old saves into
    // this test.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    // The path is still empty when SetUp skipped the test, and then there is nothing to remove.
    if (!dir.empty()) fs::remove_all(dir);
  }

  // Runs flagquiz with `args` (already quoted as needed) through the shell; `prefix` goes before the
  // program (environment changes), `input` is fed to standard input.
  Outcome Start(const std::string& args, const std::string& input = "", const std::string& prefix = "") {
    const fs::path in = dir / "stdin.txt", out = dir / "stdout.txt", err = dir / "stderr.txt";
    // The unnamed stream closes at the end of this statement, so the input is complete before the
    // shell opens the file.
    std::ofstream(in) << input;
    const std::string dataDir = useDefaultDataDir ? "" : " --data-dir " + Quote((dir / "data").string());
    const std::string command = prefix + " " + Quote(FLAGQUIZ_BINARY) + dataDir + " " + args + " < " +
                                Quote(in.string()) + " > " + Quote(out.string()) + " 2> " +
                                Quote(err.string());
    Outcome run;
    const int raw = std::system(command.c_str());
    // system returns a wait status, not the exit code, so it has to be unpacked; -1 matches none
    // of the statuses the tests expect.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadAll(out);
    run.err = ReadAll(err);
    return run;
  }

  fs::path dir;
  bool useDefaultDataDir = false;  // leave out --data-dir
};

// Width and height from a PNG's header.
bool PngSize(const fs::path& path, unsigned& width, unsigned& height) {
  // The 24 bytes are the 8-byte signature, the first chunk's length and type of 4 bytes each, then
  // width and height of 4 each. That puts the type at 12, the width at 16 and the height at 20.
  const std::string data = ReadAll(path);
  if (data.size() < 24 || data.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || data.compare(12, 4, "IHDR") != 0) {
    return false;
  }
  // PNG stores numbers with the high byte first: 00 00 02 1C is 2 * 256 + 28 = 540. The cast to
  // uint8_t comes first because a plain char may be negative, and its sign would spread into the
  // upper bits.
  auto be32 = [&](std::size_t at) {
    return (unsigned(uint8_t(data[at])) << 24) | (unsigned(uint8_t(data[at + 1])) << 16) |
           (unsigned(uint8_t(data[at + 2])) << 8) | unsigned(uint8_t(data[at + 3]));
  };
  width = be32(16);
  height = be32(20);
  return true;
}

TEST_F(ProgramTest, HeadlessFramesEndWithAScreenshotOfTheLastFrame) {
  const fs::path shot = dir / "out.png";
  // No size is given, so the picture has the default 540 x 960.
  Outcome run = Start("--headless --frames 5 --fixed-dt 0.02 --screenshot " + Quote(shot.string()));
  ASSERT_EQ(run.status, 0) << run.err;
  unsigned w = 0, h = 0;
  ASSERT_TRUE(PngSize(shot, w, h)) << "no PNG at " << shot;
  EXPECT_EQ(w, 540u);
  EXPECT_EQ(h, 960u);

  // The same path is used again, so the size check also proves that the second run replaced the
  // first picture.
  Outcome sized =
      Start("--headless --frames 1 --width 270 --height 480 --screenshot " + Quote(shot.string()));
  ASSERT_EQ(sized.status, 0) << sized.err;
  ASSERT_TRUE(PngSize(shot, w, h));
  EXPECT_EQ(w, 270u);
  EXPECT_EQ(h, 480u);
}

TEST_F(ProgramTest, ScriptFromStandardInputRunsAndLogsToStandardOutput) {
  const fs::path shot = dir / "step.png";
  // A dash stands for standard input after --script and for standard output after --log.
  Outcome run = Start("--headless --fixed-dt 0.02 --script - --log -",
                      "echo hello from the pipe\nframes 2\nshot " + shot.string() + "\ndump\nquit\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("[info] hello from the pipe"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Canvas"), std::string::npos) << "dump lists the shown objects:\n" << run.out;
  EXPECT_TRUE(fs::exists(shot));
}

TEST_F(ProgramTest, ScriptFileAndLogCopy) {
  const fs::path script = dir / "steps.txt", log = dir / "run.log";
  // The comment and the blank line must be passed over without an error, or the status would not
  // be 0.
  std::ofstream(script) << "# a comment\n\nwait 0.1\necho written to the copy\nquit\n";
  Outcome run = Start("--headless --fixed-dt 0.02 --script " + Quote(script.string()) + " --log " +
                      Quote(log.string()));
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string copy = ReadAll(log);
  EXPECT_NE(copy.find("[info] written to the copy"), std::string::npos) << copy;
  EXPECT_NE(run.err.find("[info] written to the copy"), std::string::npos) << "the log still goes to stderr";
}

TEST_F(ProgramTest, HeadlessRunEndsWhenItsScriptEnds) {
  // There is no quit step and no --frames limit, so the end of the input alone has to stop the
  // run.
  Outcome run = Start("--headless --fixed-dt 0.02 --script - --log -", "frames 3\necho done\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("[info] done"), std::string::npos);
}

TEST_F(ProgramTest, BadInputExitsWithStatusTwoAndSaysWhere) {
  const fs::path script = dir / "bad.txt";
  std::ofstream(script) << "wait 1\ntap here\n";
  struct Case {
    std::string args, input, mentions;
  };
  // The first two cases fail on the command line and the last two inside a script. A script error
  // names its source, either the file or standard input, and then the line.
  const Case cases[] = {
      {"--headless --no-such-option", "", "--no-such-option"},
      {"--headless --frames many", "", "many"},
      {"--headless --script " + Quote(script.string()), "",
       "bad.txt line 2: tap takes two numbers, X and Y: tap here"},
      {"--headless --fixed-dt 0.02 --script -", "frames 1\njump\n",
       "standard input line 2: unknown step \"jump\""},
  };
  for (const Case& c : cases) {
    Outcome run = Start(c.args, c.input);
    EXPECT_EQ(run.status, 2) << c.args;
    EXPECT_NE(run.err.find(c.mentions), std::string::npos) << c.args << "\n" << run.err;
  }
}

TEST_F(ProgramTest, WithoutADisplayAWindowedRunSaysHowToRunHeadless) {
  // Both variables are removed for this run, so the test gives the same result on a desktop
  // machine. --headless is left out on purpose: the program has to try for a window.
  Outcome run = Start("--frames 1", "", "env -u DISPLAY -u WAYLAND_DISPLAY");
  // A missing display gives 1, which keeps it apart from the 2 of bad input.
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(
      run.err.find(
          "No display found: run headless with `flagquiz --headless ...` (see --help) or under xvfb-run"),
      std::string::npos)
      << run.err;
}

TEST_F(ProgramTest, BootsThroughStartAndLoadingIntoMain) {
  Outcome run = Start("--headless --fixed-dt 0.02 --exit-after-scene Main --log -");
  ASSERT_EQ(run.status, 0) << run.err;
  // Each search starts where the previous line was found, so a line that appears only before its
  // predecessor counts as missing.
  std::size_t at = 0;
  for (const char* line :
       {"############### =- loading scene : _Start -= ###############", "scene name := Main", "Start Loading",
        "End Loading", "First frame of scene Main drawn"}) {
    const std::size_t found = run.out.find(line, at);
    ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << run.out;
    at = found;
  }
}

TEST_F(ProgramTest, TheSoundDeviceOpensOnceTheFirstScreenIsDrawn) {
  // A run that ends with the first frame of Main never needed the device.
  Outcome first = Start("--headless --fixed-dt 0.02 --exit-after-scene Main --log -");
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out.find("Audio device open"), std::string::npos) << first.out;

  // A longer run has it, opened after the boot: sounds from the main screen on still play.
  Outcome longer = Start("--headless --fixed-dt 0.02 --frames 8 --log -");
  ASSERT_EQ(longer.status, 0) << longer.err;
  const std::size_t booted = longer.out.find("End Loading");
  ASSERT_NE(booted, std::string::npos) << longer.out;
  const std::size_t opened = longer.out.find("[info] Audio device open (dummy)");
  ASSERT_NE(opened, std::string::npos) << longer.out;
  EXPECT_GT(opened, booted) << longer.out;
  // The match at opened begins with the 7 characters of "[info] ", so the device text starts at
  // opened + 7. Searching from opened + 20 is already inside that text and can only hit a second
  // opening.
  EXPECT_EQ(longer.out.find("Audio device open", opened + 20), std::string::npos) << "opened once\n"
                                                                                  << longer.out;
}

TEST_F(ProgramTest, ScriptSeesTheMainSceneAndTapsItsObjects) {
  Outcome run =
      Start("--headless --fixed-dt 0.02 --script - --log -",
            "wait 2\ndump\ntapon Title\ntapon Canvas/Windows/MainWindow/Title\ntapon Nowhere\nquit\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Canvas/Windows/MainWindow/Title 60 230 960 130 \"Flag Quiz\""), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("[error] standard input line 5: no shown object named \"Nowhere\""),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find("line 3:"), std::string::npos) << "Title is shown:\n" << run.out;
  EXPECT_EQ(run.out.find("line 4:"), std::string::npos) << "Canvas/Windows/MainWindow/Title is shown:\n"
                                                        << run.out;
}

TEST_F(ProgramTest, BootFailureEndsAHeadlessRunWithStatusOne) {
  const fs::path empty = dir / "no_resources";
  fs::create_directories(empty);
  // The empty folder leaves the boot without its resources. The frame limit bounds the run, and
  // status 1 shows that it did not simply play its 100 frames and end normally.
  Outcome run = Start("--headless --fixed-dt 0.02 --frames 100 --log - --resources " + Quote(empty.string()));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("[error] Boot failed: "), std::string::npos) << run.out;
}

TEST_F(ProgramTest, WithoutDataDirTheSaveFolderIsTheUsersOwnAndTheRunEndsCleanly) {
  // SDL's per-user folder follows XDG_DATA_HOME, kept inside the test's folder here.
  useDefaultDataDir = true;
  const fs::path shot = dir / "end.png";
  // The variable is set only for this command, so the real user folder stays untouched.
  Outcome run = Start("--headless --fixed-dt 0.02 --frames 20 --screenshot " + Quote(shot.string()), "",
                      "env XDG_DATA_HOME=" + Quote((dir / "xdg").string()));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::exists(shot));
  EXPECT_TRUE(fs::is_directory(dir / "xdg" / "FlagQuiz" / "org.flagquiz.game")) << run.err;
}

TEST_F(ProgramTest, HelpListsTheOptions) {
  // --headless is not passed, so the help text must come without a window being asked for.
  Outcome run = Start("--help");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("--headless"), std::string::npos);
  EXPECT_NE(run.out.find("--script"), std::string::npos);
}

}  // namespace
