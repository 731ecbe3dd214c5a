#pragma once
// The game service reached over HTTP on this machine: a folder store served
// on a loopback port, so that two clients (two devices) meet one store while
// both run. Only loopback addresses are accepted: the session token the
// sign-in hands out travels in the clear on this stand-in's wire, so it must
// never leave the machine. The token lives in memory only and is never
// logged or recorded.
//
// The wire (all answers JSON unless noted; a bad name 400, a missing or
// unknown token 401):
//   POST /signin                                 {"token","id","name"}
//   GET  /games/<name>?strategy=longest|recent   {"version","playedTime","description"}
//   POST /games/<name>/commit?version=V[&playedTime=T][&description=D]
//        body: the data                          {"version","playedTime","description"}
//   GET  /games/<name>/data?version=V            the data (octet stream)
#include <optional>
#include <string>

#include "engine/platform/GameService.h"

namespace engine::platform {

class LoopbackGameService : public GameService {
public:
    static constexpr double kRequestTimeOutSeconds = 10.0;

    // "http://127.0.0.1:PORT" (or localhost, [::1]); anything else refuses every request.
    explicit LoopbackGameService(std::string baseUrl);
    static bool isLoopbackUrl(const std::string& url);
    static std::string percentEncode(const std::string& text);

protected:
    void startSignIn(SignInAnswer answer) override;
    void startOpen(const std::string& playerId, const std::string& filename, ConflictResolutionStrategy strategy,
                   OpenCallback answer) override;
    void startCommit(const std::string& playerId, const SavedGameMetadata& game,
                     const SavedGameMetadataUpdate& update, std::vector<uint8_t> data,
                     CommitCallback answer) override;
    void startRead(const std::string& playerId, const SavedGameMetadata& game, ReadCallback answer) override;

private:
    // The request's status from an HTTP answer.
    static SavedGameRequestStatus statusOf(long httpStatus);
    std::string m_base;
    std::string m_token;
};

}  // namespace engine::platform
