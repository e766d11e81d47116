// Makes a code patch of a release build: ondrel-make-patch KEY.pem BASE_VERSION NUMBER LIBRARY_FOLDER OUT_FILE
// writes the bundle and prints the entry for the version file (docs/protocol.md).

#include "core/common/error.h"
#include "patch_maker.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>

#include <iostream>

int main(int argc, char** argv)
{
    using namespace ondrel;
    // The program's own name counts as one, so five arguments make 6. Wrong usage exits with 2, a
    // failure later on with 1.
    if (argc != 6) {
        std::cerr << "usage: ondrel-make-patch KEY.pem BASE_VERSION NUMBER LIBRARY_FOLDER OUT_FILE\n";
        return 2;
    }
    try {
        const QString base = QString::fromLocal8Bit(argv[2]);
        // One to four groups of one to six digits: "2.0.3" fits, "2.0." and "2.0.3.1.5" do not.
        static const QRegularExpression version(R"(^\d{1,6}(\.\d{1,6}){0,3}$)");
        // At most nine digits, so the largest, 999999999, still fits the int that toInt gives
        // below. "0" and "07" are refused.
        static const QRegularExpression positive("^[1-9][0-9]{0,8}$");
        if (!positive.match(QString::fromLocal8Bit(argv[3])).hasMatch())
            throw Error(
                QString("the number must be a positive integer, not \"%1\"").arg(QString::fromLocal8Bit(argv[3])));
        if (!version.match(base).hasMatch())
            throw Error(QString("the base must be a version such as 2.0.3, not \"%1\"").arg(base));
        const QByteArray bundle = PatchBundle::pack(patchtool::librariesIn(QString::fromLocal8Bit(argv[4])));
        QFile keyFile(QString::fromLocal8Bit(argv[1]));
        if (!keyFile.open(QFile::ReadOnly))
            throw Error(QString("the key %1 cannot be read").arg(keyFile.fileName()));
        const auto key = patchtool::SigningKey::fromPem(keyFile.readAll());
        QFile out(QString::fromLocal8Bit(argv[5]));
        // Opening for writing empties an existing file, so it comes after the libraries and the
        // key have been read. A short write counts as a failure.
        if (!out.open(QFile::WriteOnly) || out.write(bundle) != bundle.size())
            throw Error("the patch cannot be written");
        const QJsonObject entry =
            patchtool::entryFor(bundle, base, QByteArray(argv[3]).toInt(), QFileInfo(out).fileName(), key);
        // The entry alone goes to standard output, so it can be redirected to a file; the public
        // key goes to standard error.
        std::cout << QJsonDocument(entry).toJson().constData();
        std::cerr << "ONDREL_PATCH_KEY=" << key.publicKeyBase64().constData() << '\n';
    } catch (const std::exception& error) {
        std::cerr << "ondrel-make-patch: " << error.what() << '\n';
        return 1;
    }
}
