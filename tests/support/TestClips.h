#pragma once
// Media files for the player's tests, written with FFmpeg's own encoders:
// every frame is one flat colour that encodes its index, so a pixel of a
// screenshot names the frame shown. Also a sound-only file and a file of
// random bytes. The test program links FFmpeg itself; the program does not.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

namespace testclips {

// Three levels of eight per channel, far enough apart to survive the codecs.
inline std::uint32_t ColourOfFrame(int nFrame)
{
    const int n = nFrame % 512;
    const int r = (n % 8) * 32 + 16;
    const int g = ((n / 8) % 8) * 32 + 16;
    const int b = ((n / 64) % 8) * 32 + 16;
    return static_cast<std::uint32_t>((r << 16) | (g << 8) | b);
}

// The frame index (mod 512) of a decoded colour (0xRRGGBB), -1 when no
// level is near.
inline int FrameOfColour(std::uint32_t colour)
{
    auto level = [](int c) {
        const int l = static_cast<int>(std::lround((c - 16) / 32.0));
        return (l < 0 || l > 7 || std::abs(c - (l * 32 + 16)) > 10) ? -1 : l;
    };
    const int r = level(static_cast<int>((colour >> 16) & 0xFF));
    const int g = level(static_cast<int>((colour >> 8) & 0xFF));
    const int b = level(static_cast<int>(colour & 0xFF));
    if (r < 0 || g < 0 || b < 0)
        return -1;
    return r + g * 8 + b * 64;
}

// nFrames frames of nWidth x nHeight at nFps into a file whose extension
// picks the container; the codec is given. False when FFmpeg refuses.
inline bool WriteVideoClip(const std::string& path, AVCodecID codecId, int nFrames, int nFps = 25, int nWidth = 64,
                           int nHeight = 48, int nGop = 12)
{
    av_log_set_level(AV_LOG_QUIET);
    AVFormatContext* pFormat = nullptr;
    if (avformat_alloc_output_context2(&pFormat, nullptr, nullptr, path.c_str()) < 0 || pFormat == nullptr)
        return false;
    bool bOk = false;
    const AVCodec* pCodec = avcodec_find_encoder(codecId);
    AVCodecContext* pContext = pCodec != nullptr ? avcodec_alloc_context3(pCodec) : nullptr;
    AVStream* pStream = avformat_new_stream(pFormat, nullptr);
    AVFrame* pFrame = av_frame_alloc();
    AVPacket* pPacket = av_packet_alloc();
    if (pContext != nullptr && pStream != nullptr && pFrame != nullptr && pPacket != nullptr) {
        pContext->width = nWidth;
        pContext->height = nHeight;
        pContext->time_base = AVRational{1, nFps};
        pContext->framerate = AVRational{nFps, 1};
        pContext->pix_fmt = AV_PIX_FMT_YUV420P;
        pContext->gop_size = nGop;
        pContext->max_b_frames = 0;
        pContext->bit_rate = 800000;
        pContext->qmin = 2;
        pContext->qmax = 4;
        if (pFormat->oformat->flags & AVFMT_GLOBALHEADER)
            pContext->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (avcodec_open2(pContext, pCodec, nullptr) >= 0 &&
            avcodec_parameters_from_context(pStream->codecpar, pContext) >= 0 &&
            avio_open(&pFormat->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0) {
            pStream->time_base = pContext->time_base;
            bOk = avformat_write_header(pFormat, nullptr) >= 0;
            pFrame->format = pContext->pix_fmt;
            pFrame->width = nWidth;
            pFrame->height = nHeight;
            bOk = bOk && av_frame_get_buffer(pFrame, 0) >= 0;
            auto drain = [&] {
                while (avcodec_receive_packet(pContext, pPacket) >= 0) {
                    av_packet_rescale_ts(pPacket, pContext->time_base, pStream->time_base);
                    pPacket->stream_index = pStream->index;
                    av_interleaved_write_frame(pFormat, pPacket);
                }
            };
            for (int i = 0; bOk && i < nFrames; ++i) {
                av_frame_make_writable(pFrame);
                const std::uint32_t c = ColourOfFrame(i);
                const double r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
                const int y = static_cast<int>(std::lround(16 + (65.481 * r + 128.553 * g + 24.966 * b) / 255));
                const int u = static_cast<int>(std::lround(128 + (-37.797 * r - 74.203 * g + 112.0 * b) / 255));
                const int v = static_cast<int>(std::lround(128 + (112.0 * r - 93.786 * g - 18.214 * b) / 255));
                for (int row = 0; row < nHeight; ++row)
                    std::fill_n(pFrame->data[0] + row * pFrame->linesize[0], nWidth, static_cast<std::uint8_t>(y));
                for (int row = 0; row < nHeight / 2; ++row) {
                    std::fill_n(pFrame->data[1] + row * pFrame->linesize[1], nWidth / 2, static_cast<std::uint8_t>(u));
                    std::fill_n(pFrame->data[2] + row * pFrame->linesize[2], nWidth / 2, static_cast<std::uint8_t>(v));
                }
                pFrame->pts = i;
                bOk = avcodec_send_frame(pContext, pFrame) >= 0;
                drain();
            }
            avcodec_send_frame(pContext, nullptr);
            drain();
            bOk = bOk && av_write_trailer(pFormat) >= 0;
            avio_closep(&pFormat->pb);
        }
    }
    av_packet_free(&pPacket);
    av_frame_free(&pFrame);
    avcodec_free_context(&pContext);
    avformat_free_context(pFormat);
    return bOk;
}

// A tone of nSeconds as 16-bit PCM in a .wav file: sound, no picture.
inline bool WriteSoundOnly(const std::string& path, int nSeconds)
{
    std::FILE* pFile = std::fopen(path.c_str(), "wb");
    if (pFile == nullptr)
        return false;
    const std::uint32_t nRate = 8000;
    const std::uint32_t nBytes = nRate * 2 * static_cast<std::uint32_t>(nSeconds);
    auto u32 = [&](std::uint32_t v) { std::fwrite(&v, 4, 1, pFile); };
    auto u16 = [&](std::uint16_t v) { std::fwrite(&v, 2, 1, pFile); };
    std::fwrite("RIFF", 1, 4, pFile);
    u32(36 + nBytes);
    std::fwrite("WAVEfmt ", 1, 8, pFile);
    u32(16);
    u16(1);
    u16(1);
    u32(nRate);
    u32(nRate * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, pFile);
    u32(nBytes);
    for (std::uint32_t i = 0; i < nBytes / 2; ++i) {
        const auto sample = static_cast<std::int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * i / nRate));
        std::fwrite(&sample, 2, 1, pFile);
    }
    return std::fclose(pFile) == 0;
}

inline bool WriteRandomBytes(const std::string& path, std::size_t nBytes)
{
    std::FILE* pFile = std::fopen(path.c_str(), "wb");
    if (pFile == nullptr)
        return false;
    std::mt19937 random(12345);
    for (std::size_t i = 0; i < nBytes; ++i)
        std::fputc(static_cast<int>(random() & 0xFF), pFile);
    return std::fclose(pFile) == 0;
}

}  // namespace testclips
