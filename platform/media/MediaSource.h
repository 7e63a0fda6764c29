#pragma once
// One media file, demuxed and decoded on request: what the FFmpeg module
// gives the player. Plain C++ only, so the module links nothing of ours and
// the player loads it when the first clip opens. Times are 100-ns units
// from the media's start. Not thread-safe: the player serialises calls.

#include <cstdint>
#include <string>
#include <vector>

namespace morvex::media {

struct VideoFrame {
    int nWidth = 0;
    int nHeight = 0;
    // Opaque 0xAARRGGBB pixels, row by row (the display's native layout).
    std::vector<std::uint32_t> pixels;
    std::int64_t nTime = 0;
};

// What ReadNext found.
enum class ReadResult { End, Video, Audio, Error };

class IMediaSource {
public:
    virtual ~IMediaSource() = default;

    // Every video and audio stream of the file; false with the reason when
    // it has neither or cannot be decoded.
    virtual bool Open(const char* pszPath, std::string& strError) = 0;
    virtual bool HasVideo() const = 0;
    virtual bool HasAudio() const = 0;
    // 0 when the container does not say.
    virtual std::int64_t GetDuration() const = 0;
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    // One frame's time at the stream's nominal rate; 0 without video.
    virtual std::int64_t GetFrameDuration() const = 0;

    // The frame shown at nTime: the last one starting at or before it (the
    // first frame for earlier times). Reading goes on after it.
    virtual bool DecodeFrameAt(std::int64_t nTime, VideoFrame& frame) = 0;
    // The next packet's worth: a video frame into frame, or audio played
    // out (when an output is open and enabled) ending at nAudioEnd.
    virtual ReadResult ReadNext(VideoFrame& frame, std::int64_t& nAudioEnd) = 0;

    // The sound card's default output; false when there is none.
    virtual bool OpenAudioOutput() = 0;
    virtual bool HasAudioOutput() const = 0;
    // Gain 0 (silent) to 1 (full); audio is written only while enabled.
    virtual void SetAudioGain(double dGain) = 0;
    virtual void EnableAudio(bool bEnable) = 0;
};

}  // namespace morvex::media

// The module's one entry; the caller deletes the source.
extern "C" morvex::media::IMediaSource* morvex_media_create_source();
