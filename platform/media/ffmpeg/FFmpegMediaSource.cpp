// The media source on FFmpeg (demuxing and decoding, pictures converted by
// libswscale) with sound out through ALSA. Built as a module of its own:
// the player loads it when the first clip opens.

#include "platform/media/MediaSource.h"

extern "C" {
#include <alsa/asoundlib.h>
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <memory>

namespace morvex::media {
namespace {

// Target time base for the rescaling calls: 90000 ticks of a 1/90000 stream become 10000000 units,
// one second.
constexpr AVRational kMediaTime{1, 10000000};

// ALSA reports a missing sound card on stderr; the player says so itself.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

struct FrameDeleter {
    // av_frame_free wants the pointer's address; it clears only this local copy.
    void operator()(AVFrame* p) const { av_frame_free(&p); }
};

// Open picks at most one video and one audio stream. A stream index is -1 exactly when its codec
// context is null, so the methods may test either one. Seeks go through Rewind and SeekAndDecode,
// which may leave one decoded picture in m_pPending for ReadNext to hand out first.
class CFFmpegMediaSource final : public IMediaSource {
public:
    ~CFFmpegMediaSource() override { Close(); }

    bool Open(const char* pszPath, std::string& strError) override
    {
        // Lets one object open several files in turn: everything from the previous file, the sound
        // output included, is released first.
        Close();
        // On failure avformat_open_input frees the context and nulls the pointer, so this exit
        // needs no Close while the later ones do.
        if (avformat_open_input(&m_pFormat, pszPath, nullptr, nullptr) < 0) {
            strError = "the file's format is not known";
            return false;
        }
        if (avformat_find_stream_info(m_pFormat, nullptr) < 0) {
            strError = "the file's streams cannot be read";
            Close();
            return false;
        }
        m_nVideo = OpenStream(AVMEDIA_TYPE_VIDEO, m_pVideoCodec);
        m_nAudio = OpenStream(AVMEDIA_TYPE_AUDIO, m_pAudioCodec);
        if (m_nVideo < 0 && m_nAudio < 0) {
            strError = "the file has no stream that can be decoded";
            Close();
            return false;
        }
        if (m_nVideo >= 0) {
            // A picture must come out: a stream that only looked like video fails here.
            VideoFrame first;
            if (!DecodeFrameAt(0, first)) {
                strError = "the file's first picture cannot be decoded";
                Close();
                return false;
            }
            m_nWidth = first.nWidth;
            m_nHeight = first.nHeight;
            // A length the streams state is kept; one guessed from
            // timestamps or the bit rate is measured.
            if (m_pFormat->duration_estimation_method != AVFMT_DURATION_FROM_STREAM) {
                // Measuring runs the reader to the end of the file, so the first picture is
                // decoded again afterwards. ReadNext then carries on with the second picture.
                m_nDuration = MeasureVideoEnd();
                DecodeFrameAt(0, first);
            }
        }
        return true;
    }

    bool HasVideo() const override { return m_nVideo >= 0; }
    bool HasAudio() const override { return m_nAudio >= 0; }

    std::int64_t GetDuration() const override
    {
        if (m_pFormat == nullptr)
            return 0;
        // The measured length wins, then the container's, then that of the video stream, or of the
        // audio stream without video. During the measurement m_nDuration is still 0, so the caller
        // gets the estimate.
        if (m_nDuration > 0)
            return m_nDuration;
        if (m_pFormat->duration != AV_NOPTS_VALUE && m_pFormat->duration > 0)
            return av_rescale_q(m_pFormat->duration, AVRational{1, AV_TIME_BASE}, kMediaTime);
        const int nStream = m_nVideo >= 0 ? m_nVideo : m_nAudio;
        const AVStream* pStream = nStream >= 0 ? m_pFormat->streams[nStream] : nullptr;
        if (pStream != nullptr && pStream->duration != AV_NOPTS_VALUE && pStream->duration > 0)
            return av_rescale_q(pStream->duration, pStream->time_base, kMediaTime);
        return 0;
    }

    int GetWidth() const override { return m_nWidth; }
    int GetHeight() const override { return m_nHeight; }

    std::int64_t GetFrameDuration() const override
    {
        if (m_nVideo < 0)
            return 0;
        const AVStream* pStream = m_pFormat->streams[m_nVideo];
        // The average rate is preferred over the base rate. At 30000/1001 pictures a second the
        // result is 333667 units; with no usable rate it is 400000, as for 25 a second.
        AVRational rate = pStream->avg_frame_rate.num > 0 ? pStream->avg_frame_rate : pStream->r_frame_rate;
        if (rate.num <= 0 || rate.den <= 0)
            return 400000;
        return av_rescale_q(1, av_inv_q(rate), kMediaTime);
    }

    bool DecodeFrameAt(std::int64_t nTime, VideoFrame& frame) override
    {
        if (m_nVideo < 0)
            return false;
        // A failed decode at time 0 or below falls through to the pixel test, so the result then
        // depends on whether the frame holds any pixels.
        if (!SeekAndDecode(nTime, frame) && nTime > 0)
            return false;
        return !frame.pixels.empty();
    }

    ReadResult ReadNext(VideoFrame& frame, std::int64_t& nAudioEnd) override
    {
        if (m_pFormat == nullptr)
            return ReadResult::Error;
        // The pending picture was decoded during a seek and comes before anything still in the
        // decoder, so it must go out first to keep the pictures in order.
        if (m_pPending) {
            Convert(m_pPending.get(), frame);
            m_pPending.reset();
            return ReadResult::Video;
        }
        // The decoder is emptied before another packet is read, since one packet may give no
        // picture or several. The end is tested only after that, so pictures released by the drain
        // still come out before End. Once reached, End is returned until a seek clears m_bEnd.
        for (;;) {
            if (m_pVideoCodec != nullptr && ReceiveVideo(frame))
                return ReadResult::Video;
            if (m_bEnd)
                return ReadResult::End;
            AVPacket* pPacket = av_packet_alloc();
            const int nRead = av_read_frame(m_pFormat, pPacket);
            if (nRead < 0) {
                av_packet_free(&pPacket);
                // Drain what the decoders still hold.
                m_bEnd = true;
                if (m_pVideoCodec != nullptr)
                    avcodec_send_packet(m_pVideoCodec, nullptr);
                continue;
            }
            if (pPacket->stream_index == m_nVideo) {
                avcodec_send_packet(m_pVideoCodec, pPacket);
                av_packet_free(&pPacket);
                continue;
            }
            if (pPacket->stream_index == m_nAudio) {
                // A packet that completes no audio frame is not reported; the loop reads on.
                const bool bDecoded = DecodeAudio(pPacket, nAudioEnd);
                av_packet_free(&pPacket);
                if (bDecoded)
                    return ReadResult::Audio;
                continue;
            }
            // Packets of other streams, such as subtitles or a second sound track, are dropped.
            av_packet_free(&pPacket);
        }
    }

    bool OpenAudioOutput() override
    {
        if (m_pPcm != nullptr)
            return true;
        if (m_pAudioCodec == nullptr)
            return false;
        // Must come before the open, which is the call that would report a missing card.
        snd_lib_error_set_handler(&QuietAlsa);
        // Non-blocking, so a full device buffer makes a write return at once instead of holding up
        // the decoding thread.
        if (snd_pcm_open(&m_pPcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
            m_pPcm = nullptr;
            return false;
        }
        // Fixed for as long as the output stays open: mono stays mono and anything wider plays as
        // two channels. Play sizes its buffer by this count.
        m_nOutChannels = std::clamp(m_pAudioCodec->ch_layout.nb_channels, 1, 2);
        // The last two arguments allow ALSA to resample and ask for a latency of 500000
        // microseconds, so up to about half a second of sound can be queued.
        if (snd_pcm_set_params(m_pPcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED,
                               static_cast<unsigned>(m_nOutChannels),
                               static_cast<unsigned>(std::max(m_pAudioCodec->sample_rate, 8000)), 1,
                               500000) < 0) {
            snd_pcm_close(m_pPcm);
            m_pPcm = nullptr;
            return false;
        }
        return true;
    }

    bool HasAudioOutput() const override { return m_pPcm != nullptr; }
    void SetAudioGain(double dGain) override { m_dGain = std::clamp(dGain, 0.0, 1.0); }

    void EnableAudio(bool bEnable) override
    {
        // Repeating the current setting must not reach the device, or sound already queued would
        // be lost.
        if (m_bAudioEnabled == bEnable)
            return;
        m_bAudioEnabled = bEnable;
        if (!bEnable && m_pPcm != nullptr) {
            // Drop discards the queued sound, so silence falls at once instead of after the buffer
            // has played out. It also leaves the device stopped, and prepare is needed before the
            // next write.
            snd_pcm_drop(m_pPcm);
            snd_pcm_prepare(m_pPcm);
        }
    }

private:
    // Opens a decoder for the stream FFmpeg rates best of the given type. Returns its index, or -1
    // with pContext left null, which is how a file with only sound or only pictures still opens.
    int OpenStream(AVMediaType type, AVCodecContext*& pContext)
    {
        const AVCodec* pCodec = nullptr;
        const int nStream = av_find_best_stream(m_pFormat, type, -1, -1, &pCodec, 0);
        if (nStream < 0 || pCodec == nullptr)
            return -1;
        pContext = avcodec_alloc_context3(pCodec);
        if (pContext == nullptr)
            return -1;
        if (avcodec_parameters_to_context(pContext, m_pFormat->streams[nStream]->codecpar) < 0 ||
            avcodec_open2(pContext, pCodec, nullptr) < 0) {
            avcodec_free_context(&pContext);
            return -1;
        }
        return nStream;
    }

    // The end of the last picture, read from the file's tail: a container
    // whose timestamps are sparse (MPEG program streams of small pictures)
    // estimates its length short. 0 when the tail gives nothing.
    std::int64_t MeasureVideoEnd()
    {
        const std::int64_t nEstimate = GetDuration();
        const std::int64_t nFrame = GetFrameDuration();
        // Starts two seconds before the estimated end, or at 0 for shorter files, so that only the
        // tail is decoded.
        Rewind(std::max<std::int64_t>(nEstimate - 20000000, 0));
        std::int64_t nLast = -1;
        while (auto pFrame = NextRaw())
            nLast = std::max(nLast, TimeOf(pFrame.get(), m_nVideo));
        // The last picture lasts one frame beyond its start: one at 99600000 with a frame of
        // 400000 ends at 100000000. The estimate is never shortened, and it stands when no picture
        // was read.
        return nLast >= 0 ? std::max(nEstimate, nLast + nFrame) : nEstimate;
    }

    void Close()
    {
        // The free calls below accept null, so Close also works on a half-opened or already closed
        // source. The device needs the test.
        if (m_pPcm != nullptr) {
            snd_pcm_drop(m_pPcm);
            snd_pcm_close(m_pPcm);
            m_pPcm = nullptr;
        }
        m_pPending.reset();
        sws_freeContext(m_pScale);
        m_pScale = nullptr;
        avcodec_free_context(&m_pVideoCodec);
        avcodec_free_context(&m_pAudioCodec);
        avformat_close_input(&m_pFormat);
        m_nVideo = m_nAudio = -1;
        m_nWidth = m_nHeight = 0;
        m_nDuration = 0;
        m_bEnd = false;
    }

    // Converts a frame's timestamp to units from its stream's start. With a start of 9000 in a
    // 1/90000 stream, a stamp of 99000 gives 90000 ticks, or 10000000 units. A frame without a
    // timestamp counts as time 0.
    std::int64_t TimeOf(const AVFrame* pFrame, int nStream) const
    {
        const AVStream* pStream = m_pFormat->streams[nStream];
        std::int64_t pts = pFrame->best_effort_timestamp;
        if (pts == AV_NOPTS_VALUE)
            pts = pFrame->pts;
        if (pts == AV_NOPTS_VALUE)
            return 0;
        if (pStream->start_time != AV_NOPTS_VALUE)
            pts -= pStream->start_time;
        return av_rescale_q(pts, pStream->time_base, kMediaTime);
    }

    // The next decoded picture, raw; null at the end of what was sent.
    std::unique_ptr<AVFrame, FrameDeleter> ReceiveRaw()
    {
        std::unique_ptr<AVFrame, FrameDeleter> pFrame(av_frame_alloc());
        // A negative result covers both a decoder that wants more packets and one that is fully
        // drained; callers tell them apart by m_bEnd.
        if (avcodec_receive_frame(m_pVideoCodec, pFrame.get()) < 0)
            return nullptr;
        return pFrame;
    }

    bool ReceiveVideo(VideoFrame& frame)
    {
        auto pFrame = ReceiveRaw();
        if (!pFrame)
            return false;
        Convert(pFrame.get(), frame);
        return true;
    }

    // Reads packets until the video decoder gives a picture; null at the end.
    std::unique_ptr<AVFrame, FrameDeleter> NextRaw()
    {
        for (;;) {
            if (auto pFrame = ReceiveRaw())
                return pFrame;
            if (m_bEnd)
                return nullptr;
            AVPacket* pPacket = av_packet_alloc();
            if (av_read_frame(m_pFormat, pPacket) < 0) {
                av_packet_free(&pPacket);
                m_bEnd = true;
                // The null packet starts the drain: pictures held back for reordering come out on
                // the next rounds, and only then does the loop return null.
                avcodec_send_packet(m_pVideoCodec, nullptr);
                continue;
            }
            if (pPacket->stream_index == m_nVideo)
                avcodec_send_packet(m_pVideoCodec, pPacket);
            av_packet_free(&pPacket);
        }
    }

    // Moves the reader to a key frame at or before nTime and clears what belongs to the old
    // position. Needs an open video stream. It does not land on the exact picture; SeekAndDecode
    // decodes forward to that.
    void Rewind(std::int64_t nTime)
    {
        const AVStream* pStream = m_pFormat->streams[m_nVideo];
        // The inverse of TimeOf: the stream's own start offset is added back, since the seek
        // expects raw stream timestamps.
        std::int64_t ts = av_rescale_q(nTime, kMediaTime, pStream->time_base);
        if (pStream->start_time != AV_NOPTS_VALUE)
            ts += pStream->start_time;
        if (av_seek_frame(m_pFormat, m_nVideo, ts, AVSEEK_FLAG_BACKWARD) < 0)
            avformat_seek_file(m_pFormat, -1, INT64_MIN, 0, 0, 0);
        // Besides discarding old pictures, the flush takes a drained decoder out of its end state,
        // without which it would accept no more packets after the end was reached.
        avcodec_flush_buffers(m_pVideoCodec);
        if (m_pAudioCodec != nullptr)
            avcodec_flush_buffers(m_pAudioCodec);
        if (m_pPcm != nullptr) {
            // Sound queued from the old position must not play on at the new one.
            snd_pcm_drop(m_pPcm);
            snd_pcm_prepare(m_pPcm);
        }
        m_pPending.reset();
        m_bEnd = false;
    }

    // Finds the last picture starting at or before nTime by decoding one picture too many. With
    // pictures at 0, 400000 and 800000 and nTime 500000, it converts the one at 400000 and keeps
    // the one at 800000 for ReadNext.
    bool SeekAndDecode(std::int64_t nTime, VideoFrame& frame)
    {
        Rewind(nTime);
        auto pShown = NextRaw();
        if (pShown && TimeOf(pShown.get(), m_nVideo) > nTime && nTime > 0) {
            // The index put us past the time: read from the start instead.
            Rewind(0);
            pShown = NextRaw();
        }
        if (!pShown)
            return false;
        for (;;) {
            auto pNext = NextRaw();
            // Running out of pictures is no failure: a time past the end shows the last picture.
            if (!pNext)
                break;
            if (TimeOf(pNext.get(), m_nVideo) > nTime) {
                m_pPending = std::move(pNext);
                break;
            }
            pShown = std::move(pNext);
        }
        Convert(pShown.get(), frame);
        return true;
    }

    // Only chosen pictures are converted; those passed over during a seek stay raw, which spares
    // the scaling work.
    void Convert(const AVFrame* pFrame, VideoFrame& frame)
    {
        frame.nWidth = pFrame->width;
        frame.nHeight = pFrame->height;
        frame.nTime = TimeOf(pFrame, m_nVideo);
        // The cached context is reused while size and format stay the same and replaced when they
        // change in mid-stream. Source and target sizes are equal, so only the pixel format
        // changes.
        m_pScale = sws_getCachedContext(m_pScale, pFrame->width, pFrame->height,
                                        static_cast<AVPixelFormat>(pFrame->format), pFrame->width, pFrame->height,
                                        AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        frame.pixels.assign(static_cast<std::size_t>(pFrame->width) * static_cast<std::size_t>(pFrame->height), 0);
        if (m_pScale == nullptr)
            return;
        // BGRA byte order reads as 0xAARRGGBB in a little-endian 32-bit word. One packed plane is
        // written, with rows of four bytes a pixel and no padding: 2560 bytes for a width of 640.
        std::uint8_t* planes[4] = {reinterpret_cast<std::uint8_t*>(frame.pixels.data()), nullptr, nullptr, nullptr};
        int strides[4] = {pFrame->width * 4, 0, 0, 0};
        sws_scale(m_pScale, pFrame->data, pFrame->linesize, 0, pFrame->height, planes, strides);
    }

    // Returns one sample scaled to about -1 to 1; an 8-bit value of 192 gives 0.5. Formats not
    // listed come out as silence.
    static float SampleOf(const AVFrame* pFrame, int nChannel, int i)
    {
        const int nChannels = pFrame->ch_layout.nb_channels;
        const auto format = static_cast<AVSampleFormat>(pFrame->format);
        const bool bPlanar = av_sample_fmt_is_planar(format) != 0;
        const std::uint8_t* pData = bPlanar ? pFrame->extended_data[nChannel] : pFrame->extended_data[0];
        // Planar data has an array per channel, packed data interleaves them: in packed stereo,
        // sample 3 of channel 1 is at index 3 * 2 + 1 = 7.
        const int n = bPlanar ? i : i * nChannels + nChannel;
        switch (av_get_packed_sample_fmt(format)) {
        case AV_SAMPLE_FMT_U8:
            return (pData[n] - 128) / 128.0f;
        case AV_SAMPLE_FMT_S16:
            return reinterpret_cast<const std::int16_t*>(pData)[n] / 32768.0f;
        case AV_SAMPLE_FMT_S32:
            return static_cast<float>(reinterpret_cast<const std::int32_t*>(pData)[n] / 2147483648.0);
        case AV_SAMPLE_FMT_FLT:
            return reinterpret_cast<const float*>(pData)[n];
        case AV_SAMPLE_FMT_DBL:
            return static_cast<float>(reinterpret_cast<const double*>(pData)[n]);
        default:
            return 0.0f;
        }
    }

    // Returns whether the packet gave any frame; nAudioEnd is written only then, and holds the end
    // of the last one. It is set even while sound is off.
    bool DecodeAudio(const AVPacket* pPacket, std::int64_t& nAudioEnd)
    {
        if (avcodec_send_packet(m_pAudioCodec, pPacket) < 0)
            return false;
        bool bAny = false;
        std::unique_ptr<AVFrame, FrameDeleter> pFrame(av_frame_alloc());
        while (avcodec_receive_frame(m_pAudioCodec, pFrame.get()) >= 0) {
            bAny = true;
            const int nRate = std::max(pFrame->sample_rate, 1);
            // A frame of 1024 samples at 48000 a second adds 213333 units to its start time.
            nAudioEnd = TimeOf(pFrame.get(), m_nAudio) +
                        av_rescale(pFrame->nb_samples, 10000000, nRate);
            if (m_pPcm != nullptr && m_bAudioEnabled)
                Play(pFrame.get());
            av_frame_unref(pFrame.get());
        }
        return bAny;
    }

    void Play(const AVFrame* pFrame)
    {
        const int nIn = pFrame->ch_layout.nb_channels;
        if (nIn <= 0)
            return;
        std::vector<std::int16_t> samples(static_cast<std::size_t>(pFrame->nb_samples * m_nOutChannels));
        for (int i = 0; i < pFrame->nb_samples; ++i)
            for (int c = 0; c < m_nOutChannels; ++c) {
                // Mono input on a stereo output repeats channel 0; input with more channels than
                // the output plays just the first ones.
                const float f = SampleOf(pFrame, std::min(c, nIn - 1), i) * static_cast<float>(m_dGain);
                // Floating-point sources can exceed full scale, so the value is clamped before it
                // is narrowed to 16 bits. A sample of 0.5 at gain 0.5 becomes 8192.
                samples[static_cast<std::size_t>(i * m_nOutChannels + c)] =
                    static_cast<std::int16_t>(std::lround(std::clamp(f, -1.0f, 1.0f) * 32767.0f));
            }
        snd_pcm_sframes_t written =
            snd_pcm_writei(m_pPcm, samples.data(), static_cast<snd_pcm_uframes_t>(pFrame->nb_samples));
        // An underrun starts the device again; a full buffer drops the rest.
        if (written == -EPIPE)
            snd_pcm_prepare(m_pPcm);
    }

    AVFormatContext* m_pFormat = nullptr;
    AVCodecContext* m_pVideoCodec = nullptr;
    AVCodecContext* m_pAudioCodec = nullptr;
    SwsContext* m_pScale = nullptr;
    // The picture decoded one past a seek's target; Rewind and Close discard it.
    std::unique_ptr<AVFrame, FrameDeleter> m_pPending;
    int m_nVideo = -1;
    int m_nAudio = -1;
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::int64_t m_nDuration = 0;
    // Set once the demuxer has no more packets, though the video decoder may still hold pictures.
    bool m_bEnd = false;
    snd_pcm_t* m_pPcm = nullptr;
    int m_nOutChannels = 2;
    double m_dGain = 1.0;
    bool m_bAudioEnabled = false;
};

}  // namespace
}  // namespace morvex::media

// C linkage keeps the symbol's name unmangled, so it can be looked up by name in the loaded
// module.
extern "C" morvex::media::IMediaSource* morvex_media_create_source()
{
    // Applies to FFmpeg's logging in the whole process, not just to this source.
    av_log_set_level(AV_LOG_QUIET);
    return new morvex::media::CFFmpegMediaSource();
}
