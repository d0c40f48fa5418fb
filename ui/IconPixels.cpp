// A build step: writes the program icon's PNG sizes as C++ arrays of the premultiplied ARGB
// pixels that Qt makes of them, for ProgramIconSizes() in ProgramIcon.h.
//   tallywick_icon_pixels OUT.cpp IN.png...
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <cstdio>

namespace {

// The pixels exactly as a QPixmap holds them once it is made from the PNG.
QImage ReadIcon(const char* path) {
    QImageReader reader(QString::fromLocal8Bit(path), "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (image.isNull() || image.width() != image.height()) {
        return {};
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QByteArray PixelArray(const QImage& image, int index) {
    // Names the array kSize followed by index, the PNG's place among the inputs, counted from 0.
    QByteArray text = "alignas(16) constexpr quint32 kSize" + QByteArray::number(index) + "[] = {";
    for (int y = 0; y < image.height(); ++y) {
        const auto* const line = reinterpret_cast<const quint32*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Starts a new line every eight pixels, counted over the whole image rather than per
            // row; each pixel is written as eight hex digits with leading zeros, so 0xff in the
            // low byte becomes 0x000000ffu.
            text += ((y * image.width() + x) % 8 == 0 ? "\n   " : "") + QByteArray(" 0x") +
                    QByteArray::number(line[x], 16).rightJustified(8, '0') + "u,";
        }
    }
    return text + "\n};\n\n";
}

} // namespace

int main(int argc, char* argv[]) {
    // Needs the output path and at least one PNG; anything less exits with 2.
    if (argc < 3) {
        std::fputs("usage: tallywick_icon_pixels OUT.cpp IN.png...\n", stderr);
        return 2;
    }
    QByteArray source = "// Written by tallywick_icon_pixels from the icon's PNG files.\n"
                        "#include \"ui/ProgramIcon.h\"\n\nnamespace tallywick {\nnamespace {\n\n";
    QByteArray table;
    // The PNGs begin at argv[2], so i - 2 numbers the first one 0.
    for (int i = 2; i < argc; ++i) {
        const QImage image = ReadIcon(argv[i]);
        if (image.isNull()) {
            std::fprintf(stderr, "tallywick_icon_pixels: %s is no square PNG\n", argv[i]);
            return 1;
        }
        source += PixelArray(image, i - 2);
        // Each table row pairs the square's width with its array, in the order the files were
        // given.
        table += "        {" + QByteArray::number(image.width()) + ", kSize" +
                 QByteArray::number(i - 2) + "},\n";
    }
    source += "} // namespace\n\nstd::span<const IconPixels> ProgramIconSizes() {\n"
              "    static constexpr IconPixels kSizes[] = {\n" +
              table + "    };\n    return kSizes;\n}\n\n} // namespace tallywick\n";
    QFile out(QString::fromLocal8Bit(argv[1]));
    // A short write counts as a failure just as a failed open does.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        out.write(source) != source.size()) {
        std::fprintf(stderr, "tallywick_icon_pixels: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
