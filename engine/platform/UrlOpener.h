#pragma once
// Opening an address with the system's handler (store pages, web pages).
// The stand-in records what was asked for; a desktop back end can replace it.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine::platform {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void open(const std::string& url) = 0;

    // The opener in use; a RecordingUrlOpener until another is set.
    static UrlOpener& current();
    // nullptr puts a fresh recording opener back.
    static void set(std::shared_ptr<UrlOpener> opener);
};

class RecordingUrlOpener : public UrlOpener {
public:
    void open(const std::string& url) override;
    std::vector<std::string> opened() const;
    void clear();

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_opened;
};

}  // namespace engine::platform
