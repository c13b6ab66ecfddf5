// The reader on a clip of known pictures, and on files that are not clips.
#include "engine/video/video_decoder.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/video/clip_fixture.h"

namespace eng::test {
namespace {

// Each picture carries its own index, which IndexOf reads back from the converted pixels, so a
// skipped, repeated or upside-down picture shows up as a wrong number.
TEST(VideoDecoderTest, ReadsEveryPictureInOrderAtItsTimeTheRightWayUp) {
  VideoDecoder decoder;
  std::string error;
  ASSERT_TRUE(decoder.OpenFile(ClipFixture::Data().path() / ClipFixture::kRamp, "ramp", error))
      << error;
  EXPECT_EQ(decoder.width(), ClipFixture::kWidth);
  EXPECT_EQ(decoder.height(), ClipFixture::kHeight);
  EXPECT_NEAR(decoder.frameDuration(), 1.0 / ClipFixture::kFramesPerSecond, 1e-9);
  // Convert fills a buffer the caller owns, and one buffer of pictureBytes() serves for the whole
  // clip.
  std::vector<std::uint8_t> rgba(decoder.pictureBytes());
  int pictures = 0;
  double time = 0;
  while (decoder.Decode(time, error) == VideoDecoder::Result::Picture) {
    SCOPED_TRACE("picture " + std::to_string(pictures));
    // At ten pictures a second, picture 3 must carry time 0.3.
    EXPECT_NEAR(time, pictures * 0.1, 1e-6);
    ASSERT_TRUE(decoder.Convert(rgba));
    EXPECT_EQ(ClipFixture::IndexOf(rgba, decoder.width(), decoder.height()), pictures);
    ++pictures;
  }
  // The loop ends on any result but Picture, so the empty error is what tells the end of the clip
  // from a failure halfway.
  EXPECT_TRUE(error.empty()) << error;
  EXPECT_EQ(pictures, ClipFixture::kFrames);

  // Back to the start: the same first picture at time 0.
  ASSERT_TRUE(decoder.Rewind(error)) << error;
  // Rewind only moves the reader; the first picture has to be decoded again before Convert can
  // give it.
  ASSERT_EQ(decoder.Decode(time, error), VideoDecoder::Result::Picture) << error;
  EXPECT_EQ(time, 0);
  ASSERT_TRUE(decoder.Convert(rgba));
  EXPECT_EQ(ClipFixture::IndexOf(rgba, decoder.width(), decoder.height()), 0);
}

// Convert needs a decoded picture and a buffer of exactly pictureBytes(); otherwise it returns
// false.
TEST(VideoDecoderTest, ConvertRefusesABufferOfTheWrongSizeOrNoPicture) {
  VideoDecoder decoder;
  std::string error;
  ASSERT_TRUE(decoder.Open(ClipFixture::RampBytes(), "ramp", error)) << error;
  std::vector<std::uint8_t> rgba(decoder.pictureBytes());
  EXPECT_FALSE(decoder.Convert(rgba)) << "nothing decoded yet";
  double time = 0;
  ASSERT_EQ(decoder.Decode(time, error), VideoDecoder::Result::Picture);
  // Four bytes short is one RGBA pixel too few, the smallest whole-pixel mistake.
  std::vector<std::uint8_t> small(decoder.pictureBytes() - 4);
  EXPECT_FALSE(decoder.Convert(small));
  // The refusal above leaves the decoded picture in place, so a right-sized buffer still gets it.
  EXPECT_TRUE(decoder.Convert(rgba));
}

struct BadClip {
  const char* what;
  std::vector<std::uint8_t> bytes;
  const char* expected;  // a fragment of the error
};

TEST(VideoDecoderTest, FilesThatAreNotClipsFailToOpenWithTheirName) {
  std::vector<std::uint8_t> text(400);
  // The index runs over the five characters and leaves out the terminating zero, so the 400 bytes
  // are the same word 80 times.
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<std::uint8_t>("clip "[i % 5]);
  std::vector<std::uint8_t> header = ClipFixture::RampBytes();
  header.resize(40);  // the container's first bytes, none of its stream
  const BadClip cases[] = {
      {"empty", {}, "empty"},
      {"text", text, "not a video file"},
      {"header only", header, "bad.webm"},
  };
  for (const BadClip& c : cases) {
    SCOPED_TRACE(c.what);
    VideoDecoder decoder;
    std::string error;
    EXPECT_FALSE(decoder.Open(c.bytes, "bad.webm", error));
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    EXPECT_NE(error.find("bad.webm"), std::string::npos) << error;
    // A failed Open leaves the decoder closed, and Decode on a closed decoder must answer Error
    // instead of touching a stream that is not there.
    EXPECT_FALSE(decoder.isOpen());
    double time = 0;
    EXPECT_EQ(decoder.Decode(time, error), VideoDecoder::Result::Error);
  }
}

// OpenFile takes the path to read and the name to report separately; the error uses the name, so
// the test's temporary directory does not appear in it.
TEST(VideoDecoderTest, AMissingFileIsNamed) {
  VideoDecoder decoder;
  std::string error;
  EXPECT_FALSE(
      decoder.OpenFile(ClipFixture::Data().path() / "clips/none.webm", "clips/none.webm", error));
  EXPECT_EQ(error, "clips/none.webm: no such file");
}

}  // namespace
}  // namespace eng::test
