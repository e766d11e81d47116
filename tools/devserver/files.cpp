/*
 * Publishes byte arrays and pictures as routes of the development server. Each publishing function
 * ends in serve, whose handler builds the full response on the first request, derives a variant
 * per "x-oss-process" instruction and cuts the requested byte range out of that variant. Bytes
 * given up front are also recorded in KeptFiles, which stores them beside the state file under
 * their SHA-1 digest and registers them again when its saved data is loaded. uploadOf goes the
 * other way and takes a file out of a multipart request.
 */
#include "devserver/files.h"

#include "core/common/path.h"
#include "core/platform/app_paths.h"
#include "devserver/pictures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QSaveFile>

namespace ondrel::devserver {

namespace {

// A decoded picture is encoded anew even when only a width was asked, and becomes PNG unless a
// format is named. Bytes that do not decode as a picture come back unchanged.
Response processed(Response file, const QString& instructions)
{
    static const QRegularExpression resize(R"(resize,.*?w_(\d+))");
    static const QRegularExpression reformat(R"(format,(\w+))");
    QImage picture;
    // A frame of a video, as the storage service cuts one, of the width asked: here a stand-in picture.
    if (instructions.startsWith(u"video/snapshot") && file.contentType.startsWith("video/")) {
        static const QRegularExpression snapshotWidth(R"(,w_(\d+))");
        // Without a match the captured text is empty and reads as 0, so a missing, zero or too
        // large width falls back to 480. A width of 640 gives a frame of 640 x 360.
        const int asked = snapshotWidth.match(instructions).captured(1).toInt();
        const int width = asked > 0 && asked <= 1920 ? asked : 480;
        return {.body = encodePicture(paintLandscape(6, {width, width * 9 / 16}), "jpg"), .contentType = "image/jpeg"};
    }
    // An animation would lose its frames.
    if (instructions.isEmpty() || file.body.startsWith("GIF") || !picture.loadFromData(file.body))
        return file;
    // Pictures only shrink: "w_200" takes a picture 800 wide down to 200 with its height in
    // proportion, while "w_1000" leaves it alone.
    if (const int width = resize.match(instructions).captured(1).toInt(); width > 0 && width < picture.width())
        picture = picture.scaledToWidth(width, Qt::SmoothTransformation);
    const auto wanted = reformat.match(instructions);
    const QByteArray format = wanted.hasMatch() ? wanted.captured(1).toLatin1() : "png";
    return {.body = encodePicture(picture, format), .contentType = "image/" + format};
}

/// Players seek in a streamed file by asking for a range of it.
Response ranged(Response file, const QString& range)
{
    // Only a single range with an explicit start matches. "bytes=-500" or a list of ranges is
    // answered with the whole file.
    static const QRegularExpression bytes(R"(^bytes=(\d+)-(\d*)$)");
    file.headers["Accept-Ranges"] = "bytes";
    const auto match = bytes.match(range);
    if (!match.hasMatch())
        return file;
    const qint64 size = file.body.size(), first = match.captured(1).toLongLong();
    // The end is inclusive, optional and clamped to the last byte: of 1000 bytes, "bytes=200-"
    // gives 200 to 999 and "bytes=900-5000" gives 900 to 999, a slice of 100.
    const qint64 last = match.capturedLength(2) > 0 ? std::min(match.captured(2).toLongLong(), size - 1) : size - 1;
    // Reached by a start at or past the end, by a reversed range, and by an empty file, where
    // `last` is -1.
    if (first > last)
        return {.status = 416};
    file.status = 206;
    file.headers["Content-Range"] = QString("bytes %1-%2/%3").arg(first).arg(last).arg(size).toLatin1();
    file.body = file.body.sliced(first, last - first + 1);
    return file;
}

QString serve(Server& server, const Path& path, std::function<QByteArray()> make);

/// What was published with its bytes while the server keeps its data, so that it is served again after a restart. What
/// the seed publishes comes back with the seed.
struct KeptFiles {
    static constexpr char keptAs[] = "files";

    explicit KeptFiles(Server& server) : server(server) {}

    // Named by content, so equal bytes published at several paths share one blob.
    QString blob(const QString& digest) const { return server.stateFile() + ".files/" + digest; }

    void add(const Path& path, const QByteArray& bytes)
    {
        // The seed is published before `keepIn` sets the state file, so its files leave here
        // unrecorded.
        if (server.stateFile().isEmpty())
            return;
        const QString digest = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
        // The target appears only on commit, so a failed write leaves no partial blob that the
        // existence test would later take for a finished one.
        QSaveFile file(blob(digest));
        if (!QFileInfo::exists(blob(digest)) &&
            !(QDir().mkpath(QFileInfo(blob(digest)).path()) && file.open(QIODevice::WriteOnly) &&
              file.write(bytes) == bytes.size() && file.commit()))
            qWarning("The devserver cannot keep %s: %s", qPrintable(path.path()), qPrintable(file.errorString()));
        digests[path.path()] = digest;
    }

    // Only paths and digests go into the state file; the bytes stay in the blobs.
    QJsonObject save() const
    {
        QJsonObject saved;
        for (auto entry = digests.begin(); entry != digests.end(); ++entry)
            saved[entry.key()] = *entry;
        return saved;
    }

    void load(const Json& saved)
    {
        const QJsonObject paths = saved.object();
        for (auto entry = paths.begin(); entry != paths.end(); ++entry) {
            QFile file(blob(entry->toString()));
            if (file.open(QIODevice::ReadOnly))
                serve(server, Path::parse(entry.key()), [bytes = file.readAll()] { return bytes; });
            // The entry stays even when its blob could not be read, so the next save still lists
            // it.
            digests[entry.key()] = entry->toString();
        }
    }

    Server& server;
    QMap<QString, QString> digests;
};

QString serve(Server& server, const Path& path, std::function<QByteArray()> make)
{
    // Shared pointers, because the handler cannot change what it captures by value, and copies of
    // it must see the same cached results.
    const auto made = std::make_shared<std::optional<Response>>();
    // Like a real image service, each size is made once: the server may share a thread with what it serves.
    const auto sizes = std::make_shared<QHash<QString, Response>>();
    const auto handler = [made, sizes, make = std::move(make)](const Request& request) {
        if (!*made) {
            const QMimeType type = QMimeDatabase().mimeTypeForFile(request.path, QMimeDatabase::MatchExtension);
            *made = Response{.body = make(), .contentType = type.name().toLatin1()};
        }
        const QString instructions = request.query["x-oss-process"].text();
        auto sized = sizes->find(instructions);
        if (sized == sizes->end())
            sized = sizes->insert(instructions, processed(**made, instructions));
        // `ranged` works on its own copy, so the cached variant stays whole for later requests.
        return ranged(*sized, request.headers.value("range"));
    };
    // The route is registered with percent escapes decoded, while the returned address keeps the
    // path as it was built.
    server.get(QUrl::fromPercentEncoding(path.path().toUtf8()), handler, Access::Anyone);
    return server.apiUrl() + path.path();
}

} // namespace

QString publish(Server& server, const QString& name, const QByteArray& bytes)
{
    // The id is a segment of its own, which keeps files with the same name apart and leaves the
    // name at the end.
    const Path path = Path("/files").segment(server.nextId()).segment(name);
    server.state<KeptFiles>().add(path, bytes);
    return serve(server, path, [bytes] { return bytes; });
}

QString publishLazily(Server& server, const QString& name, std::function<QByteArray()> make)
{
    return serve(server, Path("/files").segment(server.nextId()).segment(name), std::move(make));
}

QString publishPicture(Server& server, const QString& name, std::function<QImage()> paint)
{
    const QByteArray format = name.section('.', -1).toLatin1();
    // What is painted on demand would not come back after a restart.
    if (!server.stateFile().isEmpty())
        return publish(server, name, encodePicture(paint(), format));
    return publishLazily(server, name, [format, paint = std::move(paint)] { return encodePicture(paint(), format); });
}

QString publishAt(Server& server, const QString& path, const QByteArray& bytes)
{
    server.state<KeptFiles>().add(Path::parse(path), bytes);
    return serve(server, Path::parse(path), [bytes] { return bytes; });
}

void serveKeptFiles(Server& server)
{
    // Asking for the state is enough: once made, it claims its saved entry, and `load` registers
    // the routes.
    server.state<KeptFiles>();
}

QString thumbnailUrl(const QString& url, int width)
{
    // Expects an address without a query, since it starts one itself.
    return url + "?x-oss-process=image/resize,w_" + QString::number(width);
}

Upload uploadOf(const Request& request)
{
    static const QRegularExpression field(R"re( name="file"; filename="([^"]*)")re");
    const QByteArray& form = request.rawBody;
    const QByteArray boundary = form.left(form.indexOf("\r\n"));
    const qsizetype start = form.indexOf("\r\n\r\n") + 4;
    // Searched from the back, so the file's own bytes cannot end it early. Without a closing
    // boundary this is -1 and the form is refused; an empty file has `end` equal to `start` and
    // passes.
    const qsizetype end = form.lastIndexOf("\r\n" + boundary + "--");
    const auto name = field.match(QString::fromUtf8(form.left(start)));
    if (!name.hasMatch() || end < start)
        throw Refusal("缺少上传的文件");
    return {AppPaths::safeFileName(name.captured(1)), form.mid(start, end - start)};
}

} // namespace ondrel::devserver
