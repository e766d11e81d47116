#pragma once

#include "devserver/server.h"

#include <QImage>

namespace ondrel::devserver {

// Whatever is published is served to anyone. Pictures obey the query "x-oss-process=image/resize,w_N/format,webp".
// While the server keeps its data (`Server::keepIn`), what is published is kept too, except what is made on demand:
// that belongs to the seed, which makes it again.

/// Serves bytes under a new address that ends in `name`, and gives that address.
QString publish(Server& server, const QString& name, const QByteArray& bytes);
/// The same for bytes that are made when they are first asked for, so that seeding stays quick.
QString publishLazily(Server& server, const QString& name, std::function<QByteArray()> make);
/// In the format that the name's ending asks for.
QString publishPicture(Server& server, const QString& name, std::function<QImage()> paint);
/// Serves bytes at a fixed path such as "/check/version/linux.json", in place of what was there.
QString publishAt(Server& server, const QString& path, const QByteArray& bytes);

/// What was published with its bytes before a restart is served again from the state file's folder.
void serveKeptFiles(Server& server);

struct Upload {
    QString name;
    QByteArray bytes;
};

/// The multipart form's only part, which must be the field "file"; refuses the request otherwise.
Upload uploadOf(const Request& request);

/// The address of a published picture at a smaller width.
QString thumbnailUrl(const QString& url, int width = 200);

} // namespace ondrel::devserver
