// Scales a picture to a given width, smoothly, keeping its proportions: the small pictures of the
// example projects that the first-start notice shows are made from full glossels with it.
//   nembrisca-scale IN.png OUT.png WIDTH
#include <QImage>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: nembrisca-scale IN OUT WIDTH\n");
        return 2;
    }
    QImage picture(QString::fromLocal8Bit(argv[1]));
    const int width = QString::fromLocal8Bit(argv[3]).toInt();
    if (picture.isNull() || width <= 0) {
        std::fprintf(stderr, "nembrisca-scale: cannot read %s or bad width\n", argv[1]);
        return 1;
    }
    const QImage small = picture.scaledToWidth(width, Qt::SmoothTransformation);
    return small.save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
