/*
 * Encodes and decodes JPEG in memory through libjpeg. Each public function sets up an ErrorManager
 * whose error_exit handler long-jumps back into Compress or Decompress, which then return false.
 * The caller destroys the libjpeg object in every case, and only then throws with the stored
 * message. The encoder's output buffer is allocated by libjpeg and released with std::free after
 * its bytes are copied into a QByteArray.
 */
#include "platform/JpegCodec.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <jpeglib.h>

#include "platform/PlatformErrors.h"

// libjpeg reports errors by calling error_exit, which must not return. The handler below keeps
// the message and long-jumps back to the entry point, which destroys the codec object and raises
// the message as a C++ exception there, so no C++ object is ever skipped by the jump.

namespace {

// Pub must stay the first member: libjpeg passes back a pointer to it, and JumpOnError casts that
// pointer to the whole ErrorManager to reach Jump and Message.
struct ErrorManager {
    jpeg_error_mgr Pub;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

extern "C" void JumpOnError(j_common_ptr Info) {
    auto *Err = reinterpret_cast<ErrorManager *>(Info->err);
    (*Info->err->format_message)(Info, Err->Message);
    std::longjmp(Err->Jump, 1);
}

extern "C" void NoMessage(j_common_ptr, int) {}

void InitErrors(ErrorManager &Err) {
    jpeg_std_error(&Err.Pub);
    Err.Pub.error_exit = JumpOnError;
    // Warnings and trace messages are dropped instead of printed.
    Err.Pub.emit_message = NoMessage;
    // If the message is still empty after a failure, error_exit was never called; DecodeJpeg
    // relies on this to tell a null image from a library error.
    Err.Message[0] = '\0';
}

// Plain C steps between the setjmp and the jump: no object with a destructor lives here.
bool Compress(ErrorManager &Err, jpeg_compress_struct &Info, const QImage &Rgb, int Quality,
              unsigned char **Out, unsigned long *OutSize) {
    // setjmp returns 0 on the first call and 1 when JumpOnError jumps back; the second return
    // reports failure.
    if (setjmp(Err.Jump)) return false;
    jpeg_create_compress(&Info);
    jpeg_mem_dest(&Info, Out, OutSize);
    Info.image_width = static_cast<JDIMENSION>(Rgb.width());
    Info.image_height = static_cast<JDIMENSION>(Rgb.height());
    Info.input_components = 3;
    Info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&Info);
    jpeg_set_quality(&Info, Quality, TRUE);
    jpeg_start_compress(&Info, TRUE);
    // Rows are fed one at a time from the RGB888 image's scanlines; the const_cast only satisfies
    // the library's non-const row type.
    while (Info.next_scanline < Info.image_height) {
        JSAMPROW Row =
            const_cast<JSAMPROW>(Rgb.constScanLine(static_cast<int>(Info.next_scanline)));
        jpeg_write_scanlines(&Info, &Row, 1);
    }
    jpeg_finish_compress(&Info);
    return true;
}

bool Decompress(ErrorManager &Err, jpeg_decompress_struct &Info, const QByteArray &Bytes,
                QImage &Image) {
    if (setjmp(Err.Jump)) return false;
    jpeg_create_decompress(&Info);
    jpeg_mem_src(&Info, reinterpret_cast<const unsigned char *>(Bytes.constData()),
                 static_cast<unsigned long>(Bytes.size()));
    jpeg_read_header(&Info, TRUE);
    // Output is requested as three-component RGB so each decoded row fits a Format_RGB888
    // scanline.
    Info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&Info);
    Image = QImage(static_cast<int>(Info.output_width), static_cast<int>(Info.output_height),
                   QImage::Format_RGB888);
    // A size that QImage cannot allocate gives a null image. The function then returns false with
    // no message, which DecodeJpeg reports as "picture too large".
    if (Image.isNull()) return false;
    while (Info.output_scanline < Info.output_height) {
        // Rows are decoded straight into the image's scanlines, with no extra buffer.
        JSAMPROW Row = Image.scanLine(static_cast<int>(Info.output_scanline));
        jpeg_read_scanlines(&Info, &Row, 1);
    }
    jpeg_finish_decompress(&Info);
    return true;
}

struct FreeBuffer {
    void operator()(unsigned char *P) const { std::free(P); }
};

} // namespace

QByteArray EncodeJpeg(const QImage &Image, int Quality) {
    if (Image.isNull()) throw EPlatformError("JPEG error: empty image");
    // Converting to RGB888 gives three bytes per pixel, matching input_components = 3 and JCS_RGB
    // in Compress.
    const QImage Rgb = Image.convertToFormat(QImage::Format_RGB888);
    ErrorManager Err;
    InitErrors(Err);
    jpeg_compress_struct Info{};
    Info.err = &Err.Pub;
    unsigned char *Out = nullptr;
    unsigned long OutSize = 0;
    const bool Ok = Compress(Err, Info, Rgb, Quality, &Out, &OutSize);
    // Runs on success and on failure alike, because a failed Compress jumped past any cleanup of
    // its own.
    jpeg_destroy_compress(&Info);
    // Owned frees the libjpeg buffer when the function leaves, whether it returns or throws; the
    // returned QByteArray copies the bytes before that.
    std::unique_ptr<unsigned char, FreeBuffer> Owned(Out);
    if (!Ok) throw EPlatformError(std::string("JPEG error: ") + Err.Message);
    return QByteArray(reinterpret_cast<const char *>(Out), static_cast<qsizetype>(OutSize));
}

QImage DecodeJpeg(const QByteArray &Bytes) {
    // Empty input is refused before libjpeg sees it.
    if (Bytes.isEmpty()) throw EPlatformError("JPEG error: no data");
    ErrorManager Err;
    InitErrors(Err);
    jpeg_decompress_struct Info{};
    Info.err = &Err.Pub;
    QImage Image;
    const bool Ok = Decompress(Err, Info, Bytes, Image);
    jpeg_destroy_decompress(&Info);
    if (!Ok)
        throw EPlatformError(std::string("JPEG error: ") +
                             (Err.Message[0] ? Err.Message : "picture too large"));
    return Image;
}
