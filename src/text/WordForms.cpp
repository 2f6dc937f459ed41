/*
 * Turns case-folded words into stems through one libstemmer handle, which the constructor creates
 * and the destructor frees; without a handle Stem returns its input.
 */
#include "WordForms.h"

#include <libstemmer.h>

WordStemmer::WordStemmer(const QString& algorithm, QChar::Script ownScript) : script(ownScript)
{
    if (!algorithm.isEmpty())
        stemmer = sb_stemmer_new(algorithm.toLatin1().constData(), "UTF_8");
}

WordStemmer::~WordStemmer()
{
    if (stemmer)
        sb_stemmer_delete(stemmer);
}

QString WordStemmer::Stem(const QString& folded) const
{
    if (!stemmer || folded.isEmpty())
        return folded;
    // A word with a letter of another script (a Latin name in a Russian text) is left alone.
    for (char32_t code : folded.toUcs4()) {
        if (!QChar::isLetter(code))
            continue;
        const QChar::Script own = QChar::script(code);
        // Letters that Unicode shares between scripts do not count as foreign.
        if (own != script && own != QChar::Script_Common && own != QChar::Script_Inherited)
            return folded;
    }
    const QByteArray utf8 = folded.toUtf8();
    const sb_symbol* stem = sb_stemmer_stem(stemmer, reinterpret_cast<const sb_symbol*>(utf8.constData()),
                                            static_cast<int>(utf8.size()));
    if (!stem)
        return folded;
    // The stem lies in a buffer of the stemmer that the next call overwrites, so it is copied
    // here. Its length counts UTF-8 bytes, not characters.
    return QString::fromUtf8(reinterpret_cast<const char*>(stem), sb_stemmer_length(stemmer));
}

QStringList StemmerAlgorithms()
{
    QStringList names;
    for (const char** name = sb_stemmer_list(); *name; ++name)
        names.append(QString::fromLatin1(*name));
    return names;
}
