// Device creation by name and the printer's document calls. A printer is a
// PDF writer: each page becomes a PDF page, drawn in printer pixels at the
// printer's resolution and scaled to points on the surface.

#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiDeviceContext.h"

#include "platform/base/FaultInjection.h"
#include "platform/base/PathHelpers.h"
#include "platform/base/PosixIo.h"

#include <cairo-pdf.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <string>
#include <strings.h>
#include <unistd.h>
#include <utility>

namespace gdi {

// Paper in tenths of a millimetre, as DEVMODE counts it.
struct Paper {
    int width = 2100;
    int length = 2970;
};

struct PrinterState {
    PrinterState() = default;
    ~PrinterState() { Discard(); }
    PrinterState(const PrinterState&) = delete;
    PrinterState& operator=(const PrinterState&) = delete;

    bool infoOnly = false;        // CreateIC: measures, never prints
    std::string output;           // CreateDC's output file, may be empty

    // The page description: what the next StartPage uses. ResetDC inside a
    // page changes it for the following pages only.
    Paper paper;
    bool landscape = false;

    // The open document.
    cairo_surface_t* pdf = nullptr;
    int fd = -1;
    int writeError = 0;           // errno of the first failed write
    bool discarding = false;      // an aborted job: drop what cairo still writes
    std::string tempPath;
    std::string finalPath;
    bool inPage = false;

    bool InDoc() const { return pdf != nullptr; }

    static cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length)
    {
        auto* self = static_cast<PrinterState*>(closure);
        if (self->discarding)
            return CAIRO_STATUS_SUCCESS;
        if (self->writeError != 0)
            return CAIRO_STATUS_WRITE_ERROR;
        if (AfxFaultShouldFail(AfxFaultPoint::Write) || !AfxWriteAll(self->fd, data, length)) {
            self->writeError = errno != 0 ? errno : EIO;
            return CAIRO_STATUS_WRITE_ERROR;
        }
        return CAIRO_STATUS_SUCCESS;
    }

    // Closes the document without keeping it: the temporary file goes.
    void Discard()
    {
        discarding = true;
        if (pdf != nullptr) {
            cairo_surface_finish(pdf);
            cairo_surface_destroy(pdf);
            pdf = nullptr;
        }
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
        if (!tempPath.empty()) {
            ::unlink(tempPath.c_str());
            tempPath.clear();
        }
        finalPath.clear();
        inPage = false;
        discarding = false;
        writeError = 0;
    }
};

void PrinterStateDeleter::operator()(PrinterState* p) const
{
    delete p;
}

namespace {

constexpr int kDefaultPrinterDpi = 600;

std::atomic<int> g_nextJob{1};

bool IsDisplayName(LPCTSTR name)
{
    return name != nullptr && ::strcasecmp(name, "DISPLAY") == 0;
}

bool PaperOf(short paperSize, Paper& paper)
{
    switch (paperSize) {
    case DMPAPER_A4: paper = {2100, 2970}; return true;
    case DMPAPER_LETTER: paper = {2159, 2794}; return true;
    case DMPAPER_LEGAL: paper = {2159, 3556}; return true;
    case DMPAPER_A3: paper = {2970, 4200}; return true;
    case DMPAPER_A5: paper = {1480, 2100}; return true;
    default: return false;
    }
}

// Takes what a DEVMODE sets (its dmFields) over the current description;
// fields it leaves out keep their values, as a driver merges them.
void ApplyDevMode(const DEVMODEA& dm, PrinterState& state, int& dpiX, int& dpiY)
{
    if ((dm.dmFields & DM_PAPERSIZE) != 0)
        PaperOf(dm.dmPaperSize, state.paper);
    // An explicit width or length overrides the named size.
    if ((dm.dmFields & DM_PAPERWIDTH) != 0 && dm.dmPaperWidth > 0)
        state.paper.width = dm.dmPaperWidth;
    if ((dm.dmFields & DM_PAPERLENGTH) != 0 && dm.dmPaperLength > 0)
        state.paper.length = dm.dmPaperLength;
    if ((dm.dmFields & DM_ORIENTATION) != 0)
        state.landscape = dm.dmOrientation == DMORIENT_LANDSCAPE;
    // Negative print qualities are the DMRES_ draft..high levels, which
    // name no resolution: the default stands.
    if ((dm.dmFields & DM_PRINTQUALITY) != 0 && dm.dmPrintQuality > 0) {
        dpiX = dm.dmPrintQuality;
        dpiY = dm.dmPrintQuality;
    }
    if ((dm.dmFields & DM_YRESOLUTION) != 0 && dm.dmYResolution > 0)
        dpiY = dm.dmYResolution;
}

// The page as the device sees it: size in printer pixels, orientation applied.
void DescribePage(DeviceContext& dc)
{
    const PrinterState& state = *dc.printer;
    int width = state.paper.width;
    int length = state.paper.length;
    if (state.landscape)
        std::swap(width, length);
    dc.horzRes = static_cast<int>(std::lround(width * dc.dpiX / 254.0));
    dc.vertRes = static_cast<int>(std::lround(length * dc.dpiY / 254.0));
    dc.deviceScale = 72.0 / dc.dpiX;
}

// The page size in points, for the PDF.
void PageSizePoints(const PrinterState& state, double& w, double& h)
{
    w = state.paper.width * 72.0 / 254.0;
    h = state.paper.length * 72.0 / 254.0;
    if (state.landscape)
        std::swap(w, h);
}

// A new file in the target's folder, opened with the mode any new file gets
// (0666 less the umask), so the renamed document is not owner-only.
int CreateTemporaryBeside(const std::string& target, std::string& path)
{
    static std::atomic<unsigned> counter{0};
    const std::string folder = AfxPathFolder(CString(target)).str();
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = folder + "/.~print-" + std::to_string(::getpid()) + "-" +
               std::to_string(counter.fetch_add(1));
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

HDC CreatePrinter(LPCTSTR lpszOutput, const void* lpInitData, bool infoOnly)
{
    auto dc = std::make_unique<DeviceContext>(DCKind::Printer);
    dc->printer.reset(new PrinterState);
    dc->printer->infoOnly = infoOnly;
    if (lpszOutput != nullptr)
        dc->printer->output = lpszOutput;
    dc->technology = DT_RASPRINTER;
    dc->bitsPixel = 24;
    dc->dpiX = kDefaultPrinterDpi;
    dc->dpiY = kDefaultPrinterDpi;
    if (lpInitData != nullptr)
        ApplyDevMode(*static_cast<const DEVMODEA*>(lpInitData), *dc->printer, dc->dpiX, dc->dpiY);
    DescribePage(*dc);
    return RegisterDC(std::move(dc));
}

HDC CreateDisplay()
{
    const ScreenDescription screen = GetScreenDescription();
    // A context only for measuring and matching: a one-pixel image stands
    // in for the screen, with the screen's description.
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    HDC h = CreateSurfaceDC(image, screen.dpi, screen.dpi);
    cairo_surface_destroy(image);
    if (DeviceContext* dc = LookupDC(h)) {
        dc->horzRes = screen.width;
        dc->vertRes = screen.height;
    }
    return h;
}

HDC CreateByName(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput,
                 const void* lpInitData, bool infoOnly)
{
    if (IsDisplayName(lpszDriverName) || (lpszDriverName == nullptr && IsDisplayName(lpszDeviceName)))
        return CreateDisplay();
    return CreatePrinter(lpszOutput, lpInitData, infoOnly);
}

DeviceContext* PrinterOf(HDC h)
{
    DeviceContext* dc = LookupDC(h);
    return dc != nullptr && dc->kind == DCKind::Printer && dc->printer ? dc : nullptr;
}

}  // namespace
}  // namespace gdi

using gdi::DeviceContext;
using gdi::PrinterState;

namespace {

// CreateDC and CreateIC: a context by device name, on a CDC that holds none.
BOOL CreateNamed(CDC& dc, LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput,
                 const void* lpInitData, bool infoOnly)
{
    if (dc.m_hDC != nullptr)
        return FALSE;
    HDC h = gdi::CreateByName(lpszDriverName, lpszDeviceName, lpszOutput, lpInitData, infoOnly);
    if (h == nullptr)
        return FALSE;
    if (!dc.Attach(h)) {
        gdi::DestroyDC(h);
        return FALSE;
    }
    dc.m_bPrinting = gdi::PrinterOf(h) != nullptr ? TRUE : FALSE;
    return TRUE;
}

}  // namespace

BOOL CDC::CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput,
                   const void* lpInitData)
{
    return CreateNamed(*this, lpszDriverName, lpszDeviceName, lpszOutput, lpInitData, false);
}

BOOL CDC::CreateIC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput,
                   const void* lpInitData)
{
    return CreateNamed(*this, lpszDriverName, lpszDeviceName, lpszOutput, lpInitData, true);
}

int CDC::StartDoc(LPCTSTR lpszDocName)
{
    DOCINFO info{};
    info.cbSize = sizeof(info);
    info.lpszDocName = lpszDocName;
    return StartDoc(&info);
}

int CDC::StartDoc(const DOCINFO* lpDocInfo)
{
    DeviceContext* dc = gdi::PrinterOf(m_hDC);
    if (dc == nullptr || lpDocInfo == nullptr)
        return SP_ERROR;
    PrinterState& state = *dc->printer;
    if (state.infoOnly || state.InDoc())
        return SP_ERROR;
    const char* output = lpDocInfo->lpszOutput != nullptr && *lpDocInfo->lpszOutput != '\0'
                             ? lpDocInfo->lpszOutput
                             : state.output.c_str();
    if (*output == '\0')
        return SP_ERROR;

    // Pages go to a hidden file beside the target, renamed at EndDoc, so a
    // job that fails or is abandoned never leaves half a document.
    const CString target = AfxNativePath(output);
    std::string temp;
    const int fd = gdi::CreateTemporaryBeside(target.str(), temp);
    if (fd < 0)
        return SP_ERROR;
    state.fd = fd;
    state.tempPath = temp;
    state.finalPath = target.str();

    double w = 0;
    double h = 0;
    gdi::PageSizePoints(state, w, h);
    cairo_surface_t* pdf = cairo_pdf_surface_create_for_stream(&PrinterState::Write, &state, w, h);
    if (cairo_surface_status(pdf) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(pdf);
        state.Discard();
        return SP_ERROR;
    }
    if (lpDocInfo->lpszDocName != nullptr && *lpDocInfo->lpszDocName != '\0')
        cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_TITLE, lpDocInfo->lpszDocName);
    state.pdf = pdf;
    dc->SetSurface(pdf);
    return gdi::g_nextJob.fetch_add(1);
}

// Attributes (mapping mode, objects, colours) carry over from page to page:
// some Windows drivers reset them at StartPage, but the callers here set
// what they need for each page anyway, and keeping them is the safer half.
int CDC::StartPage()
{
    DeviceContext* dc = gdi::PrinterOf(m_hDC);
    if (dc == nullptr || !dc->printer->InDoc() || dc->printer->inPage)
        return SP_ERROR;
    PrinterState& state = *dc->printer;
    double w = 0;
    double h = 0;
    gdi::PageSizePoints(state, w, h);
    cairo_pdf_surface_set_size(state.pdf, w, h);
    gdi::DescribePage(*dc);
    state.inPage = true;
    return 1;
}

int CDC::EndPage()
{
    DeviceContext* dc = gdi::PrinterOf(m_hDC);
    if (dc == nullptr || !dc->printer->inPage)
        return SP_ERROR;
    dc->printer->inPage = false;
    if (dc->cr != nullptr)
        cairo_show_page(dc->cr);
    return dc->printer->writeError == 0 ? 1 : SP_ERROR;
}

int CDC::EndDoc()
{
    DeviceContext* dc = gdi::PrinterOf(m_hDC);
    if (dc == nullptr || !dc->printer->InDoc())
        return SP_ERROR;
    PrinterState& state = *dc->printer;
    if (state.inPage)
        EndPage();
    dc->SetSurface(nullptr);
    cairo_surface_finish(state.pdf);
    bool ok = cairo_surface_status(state.pdf) == CAIRO_STATUS_SUCCESS && state.writeError == 0;
    cairo_surface_destroy(state.pdf);
    state.pdf = nullptr;
    if (ok)
        ok = !AfxFaultShouldFail(AfxFaultPoint::Sync) && ::fsync(state.fd) == 0;
    ok = ::close(state.fd) == 0 && ok;
    state.fd = -1;
    if (ok)
        ok = !AfxFaultShouldFail(AfxFaultPoint::Rename) &&
             ::rename(state.tempPath.c_str(), state.finalPath.c_str()) == 0;
    if (ok)
        state.tempPath.clear();
    state.Discard();
    return ok ? 1 : SP_ERROR;
}

int CDC::AbortDoc()
{
    DeviceContext* dc = gdi::PrinterOf(m_hDC);
    if (dc == nullptr || !dc->printer->InDoc())
        return SP_ERROR;
    dc->SetSurface(nullptr);
    dc->printer->Discard();
    return 1;
}

BOOL CDC::ResetDC(const DEVMODE* lpDevMode)
{
    DeviceContext* dc = gdi::PrinterOf(m_hDC);
    if (dc == nullptr || lpDevMode == nullptr)
        return FALSE;
    // The resolution belongs to the device, not the page: a new one would
    // change the pixel grid under the caller's mapping, so it is kept.
    int dpiX = dc->dpiX;
    int dpiY = dc->dpiY;
    if (!dc->printer->InDoc())
        gdi::ApplyDevMode(*lpDevMode, *dc->printer, dc->dpiX, dc->dpiY);
    else
        gdi::ApplyDevMode(*lpDevMode, *dc->printer, dpiX, dpiY);
    // Inside a page the new paper waits for the next StartPage.
    if (!dc->printer->inPage)
        gdi::DescribePage(*dc);
    return TRUE;
}
