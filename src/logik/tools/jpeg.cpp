/*
 * Compresses an RGB buffer into an in-memory progressive JPEG with libjpeg and passes the bytes to
 * DateiSicherSchreiben. libjpeg's fatal error handler is replaced by a longjmp back into
 * JpegSchreiben, which then returns libjpeg's formatted message as a write error.
 */
#include "jpeg.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <jpeglib.h>

#include "core/datei.h"

namespace {
struct Fehlerbehandlung {
  jpeg_error_mgr basis;
  std::jmp_buf sprung;
  char text[JMSG_LENGTH_MAX];
};

// The cast holds because basis is the first member and info->err points at it; the message is
// formatted into text before the jump.
[[noreturn]] void Abbruch(j_common_ptr info) {
  auto* f = reinterpret_cast<Fehlerbehandlung*>(info->err);
  (*info->err->format_message)(info, f->text);
  std::longjmp(f->sprung, 1);
}
}  // namespace

Ergebnis JpegSchreiben(const std::uint8_t* rgb, int breite, int hoehe, int zeilenBytes, int qualitaet, const QString& pfad) {
  if (!rgb || breite <= 0 || hoehe <= 0) return {SchreibFehler(pfad, QStringLiteral("Das Bild ist leer."))};
  jpeg_compress_struct info;
  Fehlerbehandlung fehler{};
  info.err = jpeg_std_error(&fehler.basis);
  // Without this, libjpeg's default handler would end the program on a fatal error.
  fehler.basis.error_exit = &Abbruch;
  // The output buffer lives in memory that a longjmp from libjpeg's error handler cannot leave stale.
  struct Ausgabe {
    unsigned char* puffer = nullptr;
    unsigned long laenge = 0;
    ~Ausgabe() { std::free(puffer); }
  };
  // On the normal return and on the error return alike, the unique_ptr frees the buffer libjpeg
  // allocated.
  const auto aus = std::make_unique<Ausgabe>();
  // setjmp returns nonzero only when Abbruch jumps back here; libjpeg's state is then destroyed
  // before the error is returned.
  if (setjmp(fehler.sprung)) {
    jpeg_destroy_compress(&info);
    return {SchreibFehler(pfad, QString::fromLocal8Bit(fehler.text))};
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &aus->puffer, &aus->laenge);
  info.image_width = static_cast<JDIMENSION>(breite);
  info.image_height = static_cast<JDIMENSION>(hoehe);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  // Quality is clamped to 36..100 whatever the caller asks.
  jpeg_set_quality(&info, std::clamp(qualitaet, 36, 100), TRUE);
  jpeg_simple_progression(&info);  // after the defaults, which would reset it
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // zeilenBytes is the row stride, so rows may be padded beyond 3 bytes per pixel.
    auto* zeile = const_cast<JSAMPROW>(rgb + static_cast<std::ptrdiff_t>(info.next_scanline) * zeilenBytes);
    jpeg_write_scanlines(&info, &zeile, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // The bytes are copied into a QByteArray before the buffer is freed.
  return DateiSicherSchreiben(pfad, QByteArray(reinterpret_cast<const char*>(aus->puffer), static_cast<qsizetype>(aus->laenge)));
}
