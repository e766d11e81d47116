// Makes a code patch of a release build: ondrel-make-patch KEY.pem BASE_VERSION NUMBER LIBRARY_FOLDER OUT_FILE
// writes the bundle and prints the entry for the version file (docs/protocol.md).

#include "core/common/error.h"
#include "patch_maker.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <iostream>

int main(int argc, char** argv)
{
    using namespace ondrel;
    if (argc != 6) {
        std::cerr << "usage: ondrel-make-patch KEY.pem BASE_VERSION NUMBER LIBRARY_FOLDER OUT_FILE\n";
        return 2;
    }
    try {
        QFile keyFile(QString::fromLocal8Bit(argv[1]));
        if (!keyFile.open(QFile::ReadOnly))
            throw Error("the key cannot be read");
        const auto key = patchtool::SigningKey::fromPem(keyFile.readAll());
        const QByteArray bundle = PatchBundle::pack(patchtool::librariesIn(QString::fromLocal8Bit(argv[4])));
        QFile out(QString::fromLocal8Bit(argv[5]));
        if (!out.open(QFile::WriteOnly) || out.write(bundle) != bundle.size())
            throw Error("the patch cannot be written");
        const QJsonObject entry =
            patchtool::entryFor(bundle, argv[2], QByteArray(argv[3]).toInt(), QFileInfo(out).fileName(), key);
        std::cout << QJsonDocument(entry).toJson().constData();
        std::cerr << "ONDREL_PATCH_KEY=" << key.publicKeyBase64().constData() << '\n';
    } catch (const std::exception& error) {
        std::cerr << "ondrel-make-patch: " << error.what() << '\n';
        return 1;
    }
}
