#pragma once
// The answer of every cloud operation.
enum class eSocialResult { Fail = 0, Success = 1, InternetReachable = 2, NotLogin = 3, NoCloudData = 4 };
