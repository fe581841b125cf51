/*
 * Feeds ImageDecoder byte strings held in memory, and Bitmap::LoadPng one file on disk, and checks
 * both the pixels that come out and the inputs that are refused. A refusal shows as an empty
 * result, or as a null bitmap on the LoadPng path. PNG input is written out as literals, while
 * JPEG input is made at run time by EncodeJpeg, so the expected colour is known. Each test sets up
 * its LogCapture before the inputs that must fail.
 */
#include "engine/io/ImageDecoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <jpeglib.h>

#include <fstream>

#include "engine/render/Bitmap.h"
#include "support/TempFolder.h"

#include "engine/runtime/Log.h"

using engine::ImageDecoder;

TEST(ImageDecoder, DecodesPicturesWithinTheCaps) {
    // The length is passed because the bytes contain zeros. Built from the bare literal, the
    // string would end at the first zero, after 8 of the 69 bytes.
    const std::string png(
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01\x08\x06\x00"
        "\x00\x00\xf4\x22\x7f\x8a\x00\x00\x00\x0e\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\x00\x42\x0d\x00\x0f\x7a\x03"
        "\x7e\x77\xe9\x7f\x97\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
        69);
    auto image = ImageDecoder::Decode(png);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 1);
    // Two pixels of four bytes each. The second keeps blue at 255 beside alpha 128, so colours
    // come out unmultiplied; multiplied by alpha it would be near 128.
    EXPECT_EQ(image->rgba, (std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 128}));

    engine::LogCapture log;
    // Width 2 is over the cap of 1 while height 1 is not, so one side too long is enough.
    EXPECT_FALSE(ImageDecoder::Decode(png, 1, 1));  // over the caller's cap
    const std::string huge(
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x01\x86\xa0\x00\x01\x86\xa0\x08\x06\x00"
        "\x00\x00\xa8\x52\x0b\xc8\x00\x00\x00\x09\x49\x44\x41\x54\x78\x9c\x63\x00\x00\x00\x01\x00\x01\x5e\xff\x7d\xf9"
        "\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
        66);
    EXPECT_FALSE(ImageDecoder::Decode(huge));  // 100000 x 100000 announced: refused before decoding
    EXPECT_FALSE(ImageDecoder::Decode("<html>not found</html>"));
    // The first 40 of 69 bytes: a picture cut short gives no image rather than a partly filled
    // one.
    EXPECT_FALSE(ImageDecoder::Decode(png.substr(0, 40)));
}

namespace {
// A small JPEG made by the same library, as a profile picture from the network would be.
std::string EncodeJpeg(int w, int h) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error manager is set before jpeg_create_compress because that call already reports
    // through it. It must live as long as info, which keeps the pointer.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // Starting from null and 0 makes jpeg_mem_dest allocate the buffer itself and enlarge it as
    // needed.
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = w;
    info.image_height = h;
    // jpeg_set_defaults picks its settings from the input colour space, so these fields have to be
    // filled in first.
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    // One row of w * 3 bytes, all 200, is written h times, which gives an even grey.
    std::vector<unsigned char> row(static_cast<size_t>(w) * 3, 200);
    while (info.next_scanline < info.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    // out and size are final only after jpeg_finish_compress. The bytes are copied before the
    // free, and the free is needed because jpeg_destroy_compress leaves this buffer to the caller.
    std::string bytes(reinterpret_cast<char*>(out), size);
    jpeg_destroy_compress(&info);
    std::free(out);
    return bytes;
}
}  // namespace

TEST(ImageDecoder, OnlyPngAndJpegReachADecoder) {
    std::string jpeg = EncodeJpeg(5, 3);
    auto image = ImageDecoder::Decode(jpeg);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 5);
    EXPECT_EQ(image->height, 3);
    EXPECT_EQ(image->rgba.size(), 5u * 3 * 4);
    // JPEG is lossy, hence the tolerance of 2. It carries no alpha, so the decoder has to fill in
    // 255.
    EXPECT_NEAR(image->rgba[0], 200, 2);
    EXPECT_EQ(image->rgba[3], 255);

    engine::LogCapture log;
    EXPECT_FALSE(ImageDecoder::Decode(jpeg, 4, 4)) << "the cap holds for JPEG too";
    // The start is still that of a JPEG, so the kind check passes and the damaged rest has to
    // cause the refusal.
    EXPECT_FALSE(ImageDecoder::Decode(jpeg.substr(0, jpeg.size() / 2) + std::string(64, '\xff')));
    // Formats the game never uses are refused before any decoding: a 16-bit PGM, a GIF, a BMP.
    for (std::string other : {std::string("P5\n4 4\n65535\n") + std::string(8, '\x01'),
                              std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14),
                              std::string("BM") + std::string(60, '\0')})
        EXPECT_FALSE(ImageDecoder::Decode(other)) << other.substr(0, 2);
    EXPECT_FALSE(ImageDecoder::DecodePng(jpeg)) << "sprites are PNG only";
}

TEST(ImageDecoder, AHugePngSpriteIsRefusedFromItsHeader) {
    testing_support::TempFolder dir;
    // 16000 x 16000 announced in a file of a few bytes: today's loader would ask for 1 GB.
    static const char bytes[] =
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x3e\x80\x00\x00\x3e\x80\x08\x06\x00"
        "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";
    // sizeof counts the closing zero of the literal, which is not part of the picture.
    std::string png(bytes, sizeof bytes - 1);
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // LoadPng opens the file.
    std::ofstream(dir / "huge.png", std::ios::binary) << png;
    engine::LogCapture log;
    EXPECT_EQ(engine::Bitmap::LoadPng(dir / "huge.png"), nullptr);
    // The message tells a refusal for size from other failures, such as a missing file, which
    // could also give null.
    EXPECT_TRUE(log.Contains("too large"));
}
