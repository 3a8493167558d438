/*
 * Exercises the two audio back ends and the lookup that turns a sound name into a file. The
 * RecordingAudio tests start sounds inside and outside a DomainScope, then read back what still
 * sounds and which calls were recorded. The SdlAudio tests pick a driver through the environment
 * before they construct the back end, and judge the result by playback state and captured log
 * lines. The SoundFiles tests compare resolved paths with the source tree, the build tree and a
 * temporary folder.
 */
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/RecordingAudio.h"
#include "platform/audio/SdlAudio.h"
#include "platform/audio/SoundFiles.h"
#include "platform/core/Domain.h"
#include "platform/core/Log.h"

namespace keyhole {
namespace {

// Reduces the sounding effects to their names in list order, so a test can compare the whole list
// at once and notice an extra effect as well as a missing one.
std::vector<std::string> soundingNames(const RecordingAudio& audio) {
  std::vector<std::string> names;
  for (const SoundingEffect& e : audio.sounding()) names.push_back(e.name);
  return names;
}

TEST(RecordingAudioTest, CancellingADomainSilencesOnlyWhatItStarted) {
  RecordingAudio audio;
  const DomainId level = domain::create("level");
  // Started outside any DomainScope, so this click belongs to the app and has to outlive the
  // level's cancellation.
  ChannelId appClick = audio.play("but1", 0.2);
  ChannelId levelFit = kNoChannel;
  {
    DomainScope scope(level);
    levelFit = audio.play("fit", 0.2);
    audio.play("itemcollect", 0.2);
    // Inside the scope the last effect is the level's own newest one, itemcollect, which is also
    // the last entry of the sounding list.
    EXPECT_EQ(audio.lastEffectChannel(), audio.sounding().back().channel);
  }
  audio.playMusic("bgSound", 1.0);
  // With the scope closed the answer is but1 again, although two effects started after it.
  EXPECT_EQ(audio.lastEffectChannel(), appClick) << "the last effect is kept per domain";

  domain::cancel(level);

  EXPECT_EQ(soundingNames(audio), std::vector<std::string>{"but1"});
  EXPECT_FALSE(audio.playing(levelFit));
  EXPECT_TRUE(audio.playing(appClick));
  EXPECT_TRUE(audio.musicPlaying()) << "the app's music is not the level's to stop";

  // A cancelled domain starts nothing more, music included.
  DomainScope scope(level);
  // The refusal shows in the return value: a caller in a cancelled domain gets kNoChannel rather
  // than a channel that is silent.
  EXPECT_EQ(audio.play("but2", 0.2), kNoChannel);
  EXPECT_EQ(audio.lastEffectChannel(), kNoChannel);
  audio.playMusic("other", 1.0);
  EXPECT_EQ(audio.musicName(), "bgSound");
}

TEST(RecordingAudioTest, MusicFromALevelStopsWithItsDomain) {
  RecordingAudio audio;
  const DomainId level = domain::create("level");
  {
    DomainScope scope(level);
    audio.playMusic("bgSound", 1.0);
  }
  // The scope has already ended here, so what ties the music to the level is the domain that was
  // current when it started, not the one current now.
  domain::cancel(level);
  EXPECT_FALSE(audio.musicPlaying());
  EXPECT_EQ(audio.musicName(), "");
}

TEST(RecordingAudioTest, OneMusicChannelRestartsFromTheBeginning) {
  RecordingAudio audio;
  audio.playMusic("bgSound", 1.0);
  // The same name and volume again must not be taken as "already playing"; musicStarts counts both
  // calls.
  audio.playMusic("bgSound", 1.0);
  EXPECT_EQ(audio.musicStarts(), 2) << "a second start plays it again from its beginning";
  EXPECT_TRUE(audio.musicPlaying());
  EXPECT_EQ(audio.musicName(), "bgSound");

  audio.playMusic("other", 0.5, false);
  EXPECT_EQ(audio.musicName(), "other") << "the one channel holds one music";

  audio.stopMusic();
  EXPECT_FALSE(audio.musicPlaying());
  audio.stopMusic();  // stopping silence is harmless
  EXPECT_FALSE(audio.musicPlaying());
}

TEST(RecordingAudioTest, StopAllSilencesEveryDomainAndTheMusic) {
  RecordingAudio audio;
  const DomainId level = domain::create("level");
  audio.playMusic("bgSound", 1.0);
  audio.play("but1", 0.2);
  {
    DomainScope scope(level);
    audio.play("fit", 0.2);
  }
  // Called from the app's domain, yet it must also end fit, which the level started. This is what
  // sets it apart from cancelling one domain.
  audio.stopAll();
  EXPECT_TRUE(audio.sounding().empty());
  EXPECT_FALSE(audio.musicPlaying());
  domain::cancel(level);
}

TEST(RecordingAudioTest, StopCutsOneEffectAndLeavesTheOthers) {
  RecordingAudio audio;
  ChannelId first = audio.play("but1", 0.2);
  ChannelId second = audio.play("but2", 0.2);
  // but2 started last in this domain, so this stops second without naming its channel.
  audio.stop(audio.lastEffectChannel());
  EXPECT_FALSE(audio.playing(second));
  EXPECT_TRUE(audio.playing(first));
  audio.stop(second);      // already stopped
  audio.stop(kNoChannel);  // never existed
  // Checked after the two empty stops, so it also shows that neither of them touched but1.
  EXPECT_EQ(soundingNames(audio), std::vector<std::string>{"but1"});
}

TEST(RecordingAudioTest, RecordsEachCallOnceWithNameVolumeAndDomain) {
  RecordingAudio audio;
  const DomainId level = domain::create("level");
  ChannelId click;
  {
    DomainScope scope(level);
    click = audio.play("but1", 0.2);
  }
  audio.playMusic("bgSound", 1.0);
  // One effect and one music are sounding here, but the log gains a single StopAll entry with no
  // separate entry for the music. With Play and PlayMusic before it, that makes the three calls
  // expected below.
  audio.stopAll();        // stops the music too, but is one call
  domain::cancel(level);  // cancellation is not a call

  using Op = AudioCall::Op;
  const auto& calls = audio.calls();
  // An ASSERT, because the lines below index up to calls[2] and must not run on a shorter list.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].op, Op::Play);
  EXPECT_EQ(calls[0].name, "but1");
  EXPECT_DOUBLE_EQ(calls[0].volume, 0.2);
  EXPECT_EQ(calls[0].domain, level);
  EXPECT_EQ(calls[0].channel, click);
  EXPECT_EQ(calls[1].op, Op::PlayMusic);
  EXPECT_EQ(calls[1].name, "bgSound");
  // playMusic was called without its third argument, so this pins looping as the default.
  EXPECT_TRUE(calls[1].loop);
  EXPECT_EQ(calls[1].domain, kAppDomain);
  EXPECT_EQ(calls[2].op, Op::StopAll);
}

TEST(RecordingAudioTest, TheOldestEffectMakesRoomWhenEveryChannelIsBusy) {
  RecordingAudio audio;
  ChannelId oldest = audio.play("s0", 0.2);
  // Counts from 1 because s0 already holds a channel: the loop adds kMaxEffects - 1 more and fills
  // every channel without pushing anything out.
  for (std::size_t i = 1; i < Audio::kMaxEffects; ++i) audio.play("s" + std::to_string(i), 0.2);
  EXPECT_TRUE(audio.playing(oldest));
  ChannelId newest = audio.play("one more", 0.2);
  EXPECT_FALSE(audio.playing(oldest));
  EXPECT_TRUE(audio.playing(newest));
  // The newcomer replaced s0 instead of extending the list, so the size stays exactly at the cap.
  EXPECT_EQ(audio.sounding().size(), Audio::kMaxEffects);
}

// Runs a test body with one audio driver chosen through the environment, and the log captured.
class SdlAudioTest : public ::testing::Test {
 protected:
  // Call this once, before constructing SdlAudio, since the driver is chosen when the device is
  // opened. A second call in one test would save the test's own value as the one to restore.
  void useDriver(const char* driver) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string because the pointer from getenv may no longer be valid after the setenv
    // below.
    saved_ = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  void SetUp() override {
    // Lines are stored as "level: text", which is why counting "warning" finds messages by their
    // level.
    log::setSink([this](const std::string& level, const std::string& line) { lines_.push_back(level + ": " + line); });
  }
  // The sink captures this fixture, so it has to be replaced before the fixture is destroyed. An
  // empty saved_ means the variable was not set before, and it is removed rather than set to an
  // empty value.
  void TearDown() override {
    log::setSink({});
    if (saved_) setenv("SDL_AUDIODRIVER", saved_->c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
  }
  // Counts lines that contain the text, not occurrences: a line holding it twice still adds one.
  int countLines(const std::string& part) const {
    int n = 0;
    for (const auto& l : lines_) n += l.find(part) != std::string::npos;
    return n;
  }

  std::vector<std::string> lines_;
  std::optional<std::string> saved_;
  // Only the generated sounds, so tests that pass these folders do not depend on the shipped
  // recordings.
  const std::vector<std::string> folders_{std::string(KEYHOLE_BINARY_DIR) + "/sounds"};
};

TEST_F(SdlAudioTest, WithoutADeviceEverythingWorksSilently) {
  useDriver("nosuchdriver");
  SdlAudio audio(folders_);
  EXPECT_FALSE(audio.hasDevice());
  EXPECT_EQ(countLines("warning: audio: no audio device"), 1) << "one line says the game is silent";

  ChannelId click = audio.play("but1", 0.2);
  // Without a device play still hands out a real channel, so callers need no separate path for a
  // silent game.
  EXPECT_NE(click, kNoChannel);
  audio.stop(click);
  audio.playMusic("bgSound", 1.0);
  EXPECT_TRUE(audio.musicPlaying());
  EXPECT_EQ(audio.musicName(), "bgSound");
  audio.stopAll();
  EXPECT_FALSE(audio.musicPlaying());
  EXPECT_EQ(lines_.size(), 1u) << "silence is not reported again for each sound";
}

TEST_F(SdlAudioTest, PlaysTheGeneratedSoundsOnADevice) {
  // SDL's dummy driver opens without sound hardware and discards the output, so loading and
  // playing can be tested on any machine.
  useDriver("dummy");
  SdlAudio audio(folders_);
  ASSERT_TRUE(audio.hasDevice()) << "the dummy driver should open";

  audio.playMusic("bgSound", 1.0);
  EXPECT_TRUE(audio.musicPlaying()) << "the generated music file loads and loops";
  audio.playMusic("bgSound", 0.5);
  EXPECT_TRUE(audio.musicPlaying());

  ChannelId click = audio.play("draw", 0.2);
  audio.stop(click);
  EXPECT_FALSE(audio.playing(click));

  audio.stopAll();
  EXPECT_FALSE(audio.musicPlaying());
  EXPECT_EQ(countLines("warning"), 0) << "every placeholder sound exists";
}

// The shipped recordings decode with the mixer as installed: each effect loads and plays, and the
// music loads and plays looped, with nothing reported.
TEST_F(SdlAudioTest, PlaysTheShippedRecordingsOnADevice) {
  useDriver("dummy");
  SdlAudio audio;  // the app's folders: assets/sounds, then the generated tones
  ASSERT_TRUE(audio.hasDevice());
  // draw is left out because it has no shipped recording and resolves to a generated tone.
  for (const char* name : {"but1", "but2", "fit", "itemcollect"}) {
    ChannelId c = audio.play(name, 0.2);
    EXPECT_TRUE(audio.playing(c)) << name;
  }
  audio.playMusic("bgSound", 1.0);
  EXPECT_TRUE(audio.musicPlaying());
  audio.stopAll();
  EXPECT_EQ(countLines("warning"), 0) << (lines_.empty() ? "" : lines_.front());
}

// ALSA on a device it cannot open prints a line for each step it tried; none of that reaches the
// terminal, and the game says once that it plays silently.
TEST_F(SdlAudioTest, ANoDeviceStartSaysOneLineAndNoLibraryNoise) {
  useDriver("alsa");
  const char* oldDev = std::getenv("AUDIODEV");
  std::optional<std::string> savedDev = oldDev ? std::optional<std::string>(oldDev) : std::nullopt;
  setenv("AUDIODEV", "keyhole_no_such_pcm", 1);
  // Flushed before the redirection so that text already buffered does not end up in the capture
  // file.
  std::fflush(stderr);
  // A writable array, since mkstemp replaces the X characters in place with the name it chose.
  char path[] = "/tmp/keyhole-stderr-XXXXXX";
  int capture = ::mkstemp(path);
  ASSERT_GE(capture, 0);
  // Keeps the real stderr for later. Redirecting descriptor 2 itself also catches what a C library
  // prints directly, which swapping a C++ stream buffer would miss.
  int saved = ::dup(2);
  ::dup2(capture, 2);
  bool device = false;
  {
    // The inner block makes the destructor run while stderr is still captured, so noise at
    // shutdown counts too. The device flag is copied out because the object is gone afterwards.
    SdlAudio audio(folders_);
    device = audio.hasDevice();
    audio.play("but1", 0.2);
  }
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  ::close(capture);
  std::ifstream in(path);
  std::string noise((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ::unlink(path);
  if (savedDev) setenv("AUDIODEV", savedDev->c_str(), 1);
  else unsetenv("AUDIODEV");

  EXPECT_FALSE(device);
  EXPECT_EQ(noise, "") << "library output on the terminal";
  EXPECT_EQ(countLines("warning: audio: no audio device"), 1);
  // The total is also one, so the play call on the silent back end added no warning of its own.
  EXPECT_EQ(countLines("warning"), 1);
}

TEST_F(SdlAudioTest, AMissingOrPathLikeSoundIsReportedOnceAndPlaysNothing) {
  useDriver("dummy");
  SdlAudio audio(folders_);
  ASSERT_TRUE(audio.hasDevice());
  // The second name would lead back into the same sounds folder, where but1 does exist, so it is
  // turned down for its form and not for a missing file.
  for (const char* name : {"nosuchsound", "../sounds/but1"}) {
    ChannelId a = audio.play(name, 0.2);
    ChannelId b = audio.play(name, 0.2);
    EXPECT_FALSE(audio.playing(a));
    EXPECT_FALSE(audio.playing(b));
    // Two plays per name, one line. The quotes around the name make the match cover the whole name
    // as logged.
    EXPECT_EQ(countLines(std::string("\"") + name + "\""), 1) << name;
  }
}

// The app's own look-up, as the recording back end resolves it: every name with a recording plays
// the shipped file, a name without one its generated tone, and an unknown name nothing.
TEST(SoundFilesTest, EachNamePlaysItsShippedFileAndANameWithoutOneItsTone) {
  const std::string shipped = std::string(KEYHOLE_SOURCE_DIR) + "/assets/sounds/";
  const std::string tones = std::string(KEYHOLE_BINARY_DIR) + "/sounds/";
  struct Case {
    const char* name;
    std::string file;
  };
  const Case cases[] = {
      {"but1", shipped + "but1.ogg"},
      {"but2", shipped + "but2.ogg"},
      {"fit", shipped + "fit.ogg"},
      {"itemcollect", shipped + "itemcollect.ogg"},
      {"bgSound", shipped + "bgSound.ogg"},
      {"draw", tones + "draw.wav"},
      {"nosuchsound", ""},
      {"../sounds/but1", ""},
  };
  RecordingAudio audio(SoundFiles::defaultFolders());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each name so that the count of two below covers just this name's play and
    // playMusic, which must both resolve to the same file.
    audio.clearCalls();
    audio.play(c.name, 0.2);
    audio.playMusic(c.name, 1.0);
    ASSERT_EQ(audio.calls().size(), 2u);
    for (const AudioCall& call : audio.calls()) {
      // Normalising folds doubled separators and dot segments by text alone, so two spellings of
      // one path compare equal without the file being opened.
      EXPECT_EQ(std::filesystem::path(call.file).lexically_normal(), std::filesystem::path(c.file).lexically_normal());
    }
  }
}

TEST(SoundFilesTest, AnOggFileComesBeforeAWavOfTheSameNameAndFoldersInTheirOrder) {
  // The process id keeps test runs going on at the same time out of each other's folders.
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("keyhole-soundfiles-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "first");
  std::filesystem::create_directories(root / "second");
  // One letter is enough content because the lookup goes by name and never decodes the file.
  for (const char* file : {"first/a.wav", "first/a.ogg", "second/a.ogg", "second/b.wav", "second/c.ogg"}) {
    std::ofstream(root / file) << "x";
  }
  std::filesystem::create_directories(root / "first" / "c.ogg");  // a folder is not a sound
  SoundFiles files({(root / "first").string(), (root / "second").string()});
  // Three files could answer to a: the ogg beats the wav beside it, and the first folder beats the
  // second.
  EXPECT_EQ(files.find("a").path, (root / "first/a.ogg").string());
  EXPECT_EQ(files.find("b").path, (root / "second/b.wav").string());
  EXPECT_EQ(files.find("c").path, (root / "second/c.ogg").string());
  EXPECT_EQ(files.find("d").found, SoundFiles::Found::Missing);
  EXPECT_EQ(files.find("").found, SoundFiles::Found::Refused);
  // Folded, this would name the existing a, yet it is Refused and not Missing: a name with path
  // parts is not looked up at all.
  EXPECT_EQ(files.find("x/../a").found, SoundFiles::Found::Refused);
  std::filesystem::remove_all(root);
}

// The music the shell plays is started looped, and stays one play from its start however long it
// sounds: a loop, not a restart.
TEST(SoundFilesTest, TheShippedMusicLoops) {
  RecordingAudio audio(SoundFiles::defaultFolders());
  audio.playMusic("bgSound", 1.0);
  ASSERT_EQ(audio.calls().size(), 1u);
  EXPECT_TRUE(audio.calls()[0].loop);
  // The extension tells the recording from the generated tone, which is bgSound.wav.
  EXPECT_EQ(std::filesystem::path(audio.calls()[0].file).filename(), "bgSound.ogg");
  EXPECT_EQ(audio.musicStarts(), 1);
  EXPECT_TRUE(audio.musicPlaying());
}

TEST(SoundFilesTest, EveryLibrarySoundIsGenerated) {
  for (const char* name : {"but1", "but2", "fit", "itemcollect", "draw", "bgSound"}) {
    std::string path = std::string(KEYHOLE_BINARY_DIR) + "/sounds/" + name + ".wav";
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr) << path;
    // A WAV file opens with "RIFF", a four-byte size and "WAVE", twelve bytes in all; the size is
    // skipped, so the second tag is read at offset 8.
    char header[12] = {};
    EXPECT_EQ(std::fread(header, 1, 12, f), 12u);
    std::fclose(f);
    EXPECT_EQ(std::string(header, 4), "RIFF") << path;
    EXPECT_EQ(std::string(header + 8, 4), "WAVE") << path;
  }
}

}  // namespace
}  // namespace keyhole
