#pragma once
// TBTransfer: sends files to a server and fetches files from one, through libcurl, so any address
// libcurl knows will do: "http://", "https://", "ftp://", "ftps://", "sftp://" and "file://".
// HTTP uploads are PUT requests; an HTTP answer of 400 or more is a failure. A fetched file is
// written under a temporary name beside the target and renamed into place, so a failed download
// never leaves a half-written file or spoils an older one. Every call returns a result whose
// message names the address and gives libcurl's own error text.
//
// No transfer can hang: besides the connect time-out, one that moves less than the low-speed
// limit for its time is stopped (a server that accepts and never answers), and so is one that
// takes longer than the overall limit. Downloads follow at most five redirects, and only to
// network addresses (a server cannot redirect to a local file). A cancel function, asked about
// once a second and whenever data moves, stops the transfer when it answers true.
#include <QString>

#include <functional>

namespace vel {

struct TransferResult {
    bool ok = false;
    QString error;           // "Cannot send FILE to ADDRESS: reason", empty on success
    bool cancelled = false;  // the cancel function stopped it
};

// How long a transfer may take. Zero switches a limit off.
struct TransferLimits {
    int connectSeconds = 30;    // to reach the server
    int lowSpeedBytes = 100;    // a transfer slower than this many bytes a second ...
    int lowSpeedSeconds = 60;   // ... for this long is stopped
    int overallSeconds = 7200;  // the whole transfer
    int maximumRedirects = 5;   // downloads
};

class TBTransfer {
  public:
    // Told the share of the transfer done, 0 to 100, whenever it changes.
    using Progress = std::function<void(int percent)>;
    // Answers true when the person wants the transfer stopped.
    using Cancel = std::function<bool()>;

    TBTransfer();

    // The user name and password for the server; not part of any message.
    void setCredentials(const QString& user, const QString& password);
    void setProgress(Progress progress);
    void setCancel(Cancel cancel);
    void setLimits(const TransferLimits& limits);
    const TransferLimits& limits() const { return limits_; }

    // Sends the file to the address; an address ending in "/" receives it under the remote name
    // (the file's own name when that is empty).
    TransferResult upload(const QString& file, const QString& address,
                          const QString& remoteName = {}) const;
    // Fetches the address into the file, replacing it only when the whole file has arrived.
    TransferResult download(const QString& address, const QString& file) const;

    // The address with the file name appended when it ends in "/", as a folder on the server.
    static QString addressFor(const QString& address, const QString& fileName);
    // The address as messages show it: a password written into it ("ftp://user:secret@host/")
    // is left out.
    static QString withoutPassword(const QString& address);

  private:
    QString user_;
    QString password_;
    Progress progress_;
    Cancel cancel_;
    TransferLimits limits_;
};

}  // namespace vel
