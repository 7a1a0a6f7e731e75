// Writes a program's icon at the usual sizes of the desktop's icon theme:
//   vornel_iconsizes <icon.png> <icons folder> <name> <size>...
// gives <icons folder>/hicolor/<size>x<size>/apps/<name>.png for each size.
#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char** argv) {
    // The program name, source, folder and name take four places, so at least one size is
    // required.
    if (argc < 5) {
        std::fprintf(stderr, "usage: vornel_iconsizes <icon.png> <icons folder> <name> <size>...\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    const QImage source(QString::fromLocal8Bit(argv[1]));
    if (source.isNull()) {
        std::fprintf(stderr, "vornel_iconsizes: cannot read %s\n", argv[1]);
        return 1;
    }
    for (int i = 4; i < argc; ++i) {
        // toInt gives 0 for text that is not a number, so a bad size ends with 2 after the sizes
        // before it are already written.
        const int size = QByteArray(argv[i]).toInt();
        if (size <= 0) return 2;
        const QString folder = QString("%1/hicolor/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(size);
        const QString file = QString("%1/%2.png").arg(folder, QString::fromLocal8Bit(argv[3]));
        // With KeepAspectRatio a non-square source gets its longer side at size, so the saved icon
        // may not be square.
        const QImage icon = size == source.width()
                                ? source
                                : source.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // mkpath also succeeds when the folder already exists.
        if (!QDir().mkpath(folder) || !icon.save(file, "PNG")) {
            std::fprintf(stderr, "vornel_iconsizes: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
