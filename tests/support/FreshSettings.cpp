// Linked into every test program, the test tools and the benchmarks: before
// main() runs, the process gets an empty folder of its own for the
// platform's settings, so that none of them reads or writes the developer's
// real remembered choices, and no test sees what another one left behind.
// Programs a test starts inherit the folder, so a test can store choices
// there and see a started program take them up; a started program that is
// itself linked with this file keeps the folder it inherited, which its
// parent removes. The folder is removed when the process that made it ends.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class TFreshSettings {
public:
    TFreshSettings()
    {
        if (const char *inherited = std::getenv(Marker)) {
            setenv("XDG_CONFIG_HOME", inherited, 1);
            return;
        }
        std::error_code error;
        std::filesystem::path base = std::filesystem::temp_directory_path(error);
        if (error)
            base = "/tmp";
        std::string pattern = (base / "quorvel-settings-XXXXXX").string();
        // Without its own folder the process must not fall back to the real one.
        if (!mkdtemp(pattern.data()))
            std::abort();
        folder_ = pattern;
        // The toolkit finds the user's settings under XDG_CONFIG_HOME on this
        // platform, as every desktop program does.
        setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
        setenv(Marker, folder_.c_str(), 1);
    }
    ~TFreshSettings()
    {
        if (folder_.empty())
            return;
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    TFreshSettings(const TFreshSettings &) = delete;
    TFreshSettings &operator=(const TFreshSettings &) = delete;

private:
    static constexpr const char *Marker = "QUORVEL_TEST_SETTINGS";
    // Empty when the folder was inherited.
    std::string folder_;
};

const TFreshSettings freshSettings;

} // namespace
