#pragma once
// The platform's media store of images. The desktop has none: this stand-in
// answers with the rows a test gives it, records every query, and can be
// told to fail.
#include <map>
#include <string>
#include <vector>

namespace engine::platform {

class MediaStore {
public:
    enum class Collection { External, Internal };
    struct Query {
        Collection collection;
        std::string column;
    };

    // The column's values of every row of a collection; throws std::runtime_error when set to fail.
    static std::vector<std::string> query(Collection collection, const std::string& column);

    static void setRows(Collection collection, std::vector<std::string> dataColumn);
    static void setFailing(bool failing);
    static const std::vector<Query>& queries();
    static void reset();
};

}  // namespace engine::platform
