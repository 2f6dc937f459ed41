// nembrisca-screengrab: writes a picture of the whole X screen, the one that DISPLAY names.
//
// tools/walk-gui takes its screenshots with it, so that they show what a person would see: the
// main window, its menus and dialogs, with the window manager's frames around them.
//
// usage: nembrisca-screengrab OUTPUT.png
//   (the format follows the file's extension; exit code 0 when the picture was written)

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: nembrisca-screengrab OUTPUT.png\n", stderr);
        return 2;
    }
    const QGuiApplication app(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        std::fputs("nembrisca-screengrab: there is no screen to grab\n", stderr);
        return 1;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    // Window 0 is the root window: the whole screen, every window on it included.
    const QPixmap picture = screen->grabWindow(0);
    if (picture.isNull() || !picture.save(path)) {
        std::fprintf(stderr, "nembrisca-screengrab: could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
