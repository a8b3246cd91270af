// The network messages: what is written reads back the same, and the reader refuses every
// frame that is damaged, cut short, too long or padded.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/wire.h"

using namespace vorq::net;

namespace {

std::string BodyOf(const std::string& frame) {
  return frame.substr(4);
}

Hello SomeHello() {
  Hello h;
  h.Rules = 7;
  h.From = Role::Guest;
  for (size_t i = 0; i < h.Fresh.size(); ++i) h.Fresh[i] = static_cast<uint8_t>(i * 13 + 1);
  h.Name = "ベルナ";
  return h;
}

Sealed SomeSealed() {
  Sealed s;
  s.Seq = 0x01020304;
  s.What = Topic::Action;
  ActionInfo a;
  a.Index = 9;
  a.Turn = 3;
  a.Kind = 1;
  a.A = 17;
  a.B = -2;
  a.Rng = 0xFEDCBA9876543210ULL;
  a.Hash = 42;
  s.Payload = ActionPayload(a);
  s.Tag.fill(0xAB);
  return s;
}

}  // namespace

TEST(NetWire, EveryMessageReadsBackAsWritten) {
  const auto hello = ReadBody(BodyOf(HelloFrame(SomeHello())));
  ASSERT_TRUE(hello);
  EXPECT_EQ(hello->Type, Kind::Hello);
  EXPECT_EQ(hello->Hi, SomeHello());

  Mac proof{};
  proof[0] = 1;
  proof[31] = 0xFF;
  const auto p = ReadBody(BodyOf(ProofFrame(proof)));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Type, Kind::Proof);
  EXPECT_EQ(p->Proof, proof);

  const Refused no{Refusal::Paused, 0, 4000};
  const auto r = ReadBody(BodyOf(RefusedFrame(no)));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->No, no);

  const auto s = ReadBody(BodyOf(SealedFrame(SomeSealed())));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Box, SomeSealed());
}

TEST(NetWire, EveryPayloadReadsBackAsWritten) {
  StartInfo start{1, -77, {0, 3}, 60, 0, "Hantou.tvm", 0x1234, 0x5678, ""};
  EXPECT_EQ(ReadStart(StartPayload(start)), start);
  start.Position = R"({"vorq_replay":1,"map_name":"島"})";
  EXPECT_EQ(ReadStart(StartPayload(start)), start);
  ActionInfo without;
  without.Index = 4;
  without.Kind = 4;
  without.Hash = 99;
  EXPECT_EQ(ReadAction(ActionPayload(without)), without);
  const auto action = ReadAction(SomeSealed().Payload);
  ASSERT_TRUE(action);
  EXPECT_EQ(action->Rng, 0xFEDCBA9876543210ULL);
  EXPECT_EQ(ReadChat(ChatPayload("こんにちは")), "こんにちは");
  EXPECT_EQ(ReadResume(ResumePayload(123456)), 123456u);
  const OverInfo over{80, 1, 0x12345, 0xABCDEF};
  EXPECT_EQ(ReadOver(OverPayload(over)), over);
  EXPECT_EQ(ReadBye(ByePayload(ByeReason::HashMismatch)), ByeReason::HashMismatch);
}

// Each frame cut short by one byte, padded by one, or with a byte off its range.
TEST(NetWire, DamagedBodiesAreRefused) {
  const std::vector<std::string> bodies = {BodyOf(HelloFrame(SomeHello())), BodyOf(ProofFrame({})),
                                           BodyOf(RefusedFrame({Refusal::Busy, 0, 0})),
                                           BodyOf(SealedFrame(SomeSealed()))};
  for (const std::string& b : bodies) {
    EXPECT_TRUE(ReadBody(b)) << "the whole body of kind " << int(b[0]);
    // A sealed payload has no length of its own: a byte less or more is the payload's (and
    // its MAC no longer fits).
    if (b[0] != static_cast<char>(Kind::Sealed)) {
      EXPECT_FALSE(ReadBody(b.substr(0, b.size() - 1))) << "short, kind " << int(b[0]);
      EXPECT_FALSE(ReadBody(b + "x")) << "padded, kind " << int(b[0]);
    }
  }
  EXPECT_FALSE(ReadBody(""));
  EXPECT_FALSE(ReadBody(std::string(1, '\x09')));  // no such kind
  std::string badMagic = bodies[0];
  badMagic[1] = 'X';
  EXPECT_FALSE(ReadBody(badMagic));
  std::string badRole = bodies[0];
  badRole[9] = 2;
  EXPECT_FALSE(ReadBody(badRole));
  std::string badRefusal = bodies[2];
  badRefusal[1] = 9;
  EXPECT_FALSE(ReadBody(badRefusal));
  std::string badTopic = bodies[3];
  badTopic[5] = 0;
  EXPECT_FALSE(ReadBody(badTopic));
  // A sealed body too short for its MAC.
  EXPECT_FALSE(ReadBody(bodies[3].substr(0, 6 + kMacBytes - 1)));
}

TEST(NetWire, DamagedPayloadsAreRefused) {
  const std::string start = StartPayload({0, 1, {0, 0}, 10, 0, "Map.tvm", 1, 2, ""});
  EXPECT_FALSE(ReadStart(start.substr(0, start.size() - 1)));
  EXPECT_FALSE(ReadStart(start + "!"));
  std::string side = start;
  side[0] = 2;
  EXPECT_FALSE(ReadStart(side));
  // A position with a control character, or longer than a replay's line may be.
  const std::string head = start.substr(0, start.size() - 2);
  EXPECT_TRUE(ReadStart(head + std::string("\0\3abc", 5)));
  EXPECT_FALSE(ReadStart(head + std::string("\0\3a\nc", 5)));
  const std::string longest(kMaxPositionBytes, 'p');
  EXPECT_TRUE(ReadStart(head + "\x40" + std::string(1, '\0') + longest));
  EXPECT_FALSE(ReadStart(head + "\x40\x01" + longest + "p"));
  const std::string action = SomeSealed().Payload;
  EXPECT_FALSE(ReadAction(action + "!"));
  std::string hasRng = action;
  hasRng[17] = 2;
  EXPECT_FALSE(ReadAction(hasRng));
  EXPECT_FALSE(ReadOver(OverPayload({1, 2, 0, 0})));  // no side 2
  EXPECT_FALSE(ReadBye(std::string(1, '\x09')));
  EXPECT_FALSE(ReadResume("abc"));
  // Texts: not UTF-8, a control character, too long.
  EXPECT_FALSE(ReadChat(std::string("\0\2\xC3\x28", 4)));
  EXPECT_FALSE(ReadChat(std::string("\0\2a\n", 4)));
  std::string longChat = std::string("\x00\xC9", 2) + std::string(201, 'a');
  EXPECT_FALSE(ReadChat(longChat));
}

TEST(NetWire, ALongNameOrMapNameIsCutAtACharacterAndStillReads) {
  Hello h = SomeHello();
  h.Name.clear();
  for (int i = 0; i < 100; ++i) h.Name += "名";
  const auto back = ReadBody(BodyOf(HelloFrame(h)));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Hi.Name.size(), 63u);  // 21 characters of three bytes
  StartInfo s;
  for (int i = 0; i < 100; ++i) s.MapName += "島";
  const auto start = ReadStart(StartPayload(s));
  ASSERT_TRUE(start);
  EXPECT_EQ(start->MapName.size(), 255u);
}

TEST(NetWire, TextsAreCleanedOfControlsAndCutToLength) {
  EXPECT_EQ(CleanText("a\nb\tc\x7f"
                      "d",
                      10),
            "abcd");
  EXPECT_EQ(CleanText("\xC3\x28ok", 10), "(ok");  // a broken sequence is dropped
  EXPECT_EQ(CleanText("あいうえお", 3), "あいう");
  EXPECT_EQ(CleanText("\xE2\x80\xA8x", 5), "x");  // the line separator is a control too
  EXPECT_TRUE(IsCleanText("日本語 abc"));
  EXPECT_FALSE(IsCleanText("\xC0\x80"));      // an overlong zero
  EXPECT_FALSE(IsCleanText("\xED\xA0\x80"));  // a lone surrogate
  // A chat of 200 characters of 4 bytes each still fits, and the writer cuts 201 to 200.
  std::string many;
  for (int i = 0; i < 201; ++i) many += "\xF0\x9F\x98\x80";
  const auto back = ReadChat(ChatPayload(many));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->size(), 800u);
}

TEST(NetWire, TheFrameReaderCutsFramesHoweverTheBytesArrive) {
  const std::string a = ProofFrame({});
  const std::string b = HelloFrame(SomeHello());
  const std::string stream = a + b + a;
  for (size_t step : {size_t{1}, size_t{3}, size_t{7}, stream.size()}) {
    FrameReader reader;
    std::vector<std::string> bodies;
    for (size_t at = 0; at < stream.size(); at += step) {
      ASSERT_TRUE(reader.Feed(std::string_view(stream).substr(at, step)));
      while (auto body = reader.Next()) bodies.push_back(*body);
    }
    ASSERT_EQ(bodies.size(), 3u) << "step " << step;
    EXPECT_EQ(bodies[0], BodyOf(a));
    EXPECT_EQ(bodies[1], BodyOf(b));
    EXPECT_EQ(reader.Pending(), 0u);
  }
}

TEST(NetWire, AnOversizeOrEmptyLengthBreaksTheStreamAtOnce) {
  struct Row {
    std::string length;
    bool broken;
  };
  const std::vector<Row> rows = {
      {std::string("\x00\x01\x00\x01", 4), true},  // 64 KiB + 1
      {std::string("\xFF\xFF\xFF\xFF", 4), true},
      {std::string("\x00\x00\x00\x00", 4), true},
      {std::string("\x00\x01\x00\x00", 4), false},  // 64 KiB exactly
  };
  for (const Row& r : rows) {
    FrameReader reader;
    // The length alone decides: the body has not come yet.
    EXPECT_EQ(reader.Feed(r.length), !r.broken);
    EXPECT_EQ(reader.Broken(), r.broken);
    EXPECT_FALSE(reader.Next());
  }
  // A good frame followed by an oversize length: the good one is still read, then nothing.
  FrameReader reader;
  reader.Feed(ProofFrame({}) + std::string("\x10\x00\x00\x00", 4));
  EXPECT_TRUE(reader.Next());
  EXPECT_TRUE(reader.Broken());
  EXPECT_FALSE(reader.Feed(ProofFrame({})));
  EXPECT_FALSE(reader.Next());
}
