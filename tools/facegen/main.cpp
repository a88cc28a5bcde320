// Writes the face picture, the face with its keys down, and the window icon. Usage: facegen
// ASSETS_DIR DOCS_DIR tools/make-assets.sh builds it and runs it on the repository's folders.
#include "face_layout.h"
#include "face_painter.h"
#include "ico_writer.h"
#include "icon_painter.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QString>

#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

bool Save(const QImage& image, const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "facegen: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: facegen ASSETS_DIR DOCS_DIR\n");
        return 2;
    }
    const std::vector<int> misplaced = facegen::KeysOutsideTheirCaps();
    for (const int key : misplaced) {
        std::fprintf(stderr, "facegen: the target of key %d lies outside its drawn key\n", key);
    }
    if (!misplaced.empty()) {
        return 1;
    }
    const QString assets = QString::fromLocal8Bit(argv[1]);
    const QString docs = QString::fromLocal8Bit(argv[2]);

    bool ok = Save(facegen::RenderFace(1, false), assets + u"/face.png"_s) &&
              Save(facegen::RenderFace(2, false), assets + u"/face@2x.png"_s) &&
              Save(facegen::RenderPressedFace(1), assets + u"/face-pressed.png"_s) &&
              Save(facegen::RenderPressedFace(2), assets + u"/face-pressed@2x.png"_s) &&
              Save(facegen::RenderFace(1, false), docs + u"/face.png"_s) &&
              Save(facegen::RenderFace(2, true), docs + u"/face-targets.png"_s);
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const QString name = QString(u"/icons/hicolor/%1x%1/apps/tallivo.png"_s).arg(size);
        ok = ok && Save(facegen::RenderIcon(size), assets + name);
    }
    // The program file's icon: 32 x 32 first, as the window uses it, then the sizes Windows
    // asks for in small and large icon views.
    if (ok && !facegen::WriteIco(
                  assets + u"/tallivo.ico"_s,
                  {facegen::RenderIcon(32), facegen::RenderIcon(16), facegen::RenderIcon(48)})) {
        std::fprintf(stderr, "facegen: cannot write %s/tallivo.ico\n", qPrintable(assets));
        ok = false;
    }
    return ok ? 0 : 1;
}
