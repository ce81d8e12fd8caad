// SPDX-License-Identifier: GPL-3.0-or-later
#include "download/address_glob.h"
#include "download_fixture.h"

#include <cstdlib>
#include <httplib.h>
#include <mutex>

namespace sorvane {
namespace {

// A server that answers every path and notes, in order, which ones were asked for.
class PatternTest : public DownloadTest {
protected:
    PatternTest() {
        server.Handle(
            "/",
            [this](const httplib::Request& request, httplib::Response& response) {
                std::lock_guard lock(mutex);
                asked.push_back(request.path);
                response.set_content("x", "text/plain");
            },
            true);
    }

    std::vector<std::string> TakeAsked() {
        std::lock_guard lock(mutex);
        return std::exchange(asked, {});
    }

    // The paths curl asks for, in order, for the same pattern.
    std::vector<std::string> CurlAsks(const std::string& pattern) {
        const std::string command = "curl -s '" + server.Url(pattern) + "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return TakeAsked();
    }

    std::vector<std::string> SorvaneAsks(const std::string& pattern) {
        DownloadJob job = Job(server.Url(pattern));
        testing::TempTree fresh; // so that no file of an earlier pattern is left alone
        job.folder = fresh.JobFolder();
        job.choices.parallel = 1; // curl asks one after another
        EXPECT_EQ(NormaliseAddress(server.Url(pattern)).problem, "");
        RunDownloadJob(job);
        return TakeAsked();
    }

    std::mutex mutex;
    std::vector<std::string> asked;
};

bool HaveCurl() {
    return std::system("curl --version >/dev/null 2>&1") == 0;
}

TEST_F(PatternTest, EveryFieldFormAsksWhatCurlAsksInCurlsOrder) {
    if (!HaveCurl())
        GTEST_SKIP() << "curl is not installed (scripts/setup.sh installs it for the tests)";
    const char* patterns[] = {
        "/img[08-11].jpg",              // padding from the first number
        "/[0-3]x.txt",                  // a first number "0" alone pads to one digit
        "/[a-d].txt",                   // letters
        "/n[1-20:5].txt",               // a step that does not reach the last number
        "/c[b-h:3].txt",                // letters with a step
        "/[7-7]/one.txt",               // a range of one
        "/{one,two,three}.txt",         // a list
        "/{spring,summer}/[1-3].jpg",   // the last field changes fastest
        "/{a,b}[1-2]x[y-z]{,.bak}.bin", // four fields, an empty list item
        "/lit\\[1\\]{p\\,q,r}.txt",     // escapes, a comma kept within an item
        "/[]{a,b}.txt",                 // "[]" is no field
    };
    for (const char* pattern : patterns) {
        SCOPED_TRACE(pattern);
        const std::vector<std::string> curl = CurlAsks(pattern);
        EXPECT_FALSE(curl.empty());
        EXPECT_EQ(SorvaneAsks(pattern), curl);
    }
}

// The number field stands among the other fields, in its place.
TEST_F(PatternTest, TheNumberFieldTakesItsPlaceAmongTheFields) {
    EXPECT_EQ(
        SorvaneAsks("/{a,b}/p<9..10>-[x-y].jpg"),
        (std::vector<std::string>{"/a/p9-x.jpg", "/a/p9-y.jpg", "/a/p10-x.jpg", "/a/p10-y.jpg",
                                  "/b/p9-x.jpg", "/b/p9-y.jpg", "/b/p10-x.jpg", "/b/p10-y.jpg"}));
}

// Without a name pattern each file is named after its address; two addresses with one name
// are told apart as they always were.
TEST_F(PatternTest, NamesComeFromTheAddressUnlessFieldsNameThem) {
    RunDownloadJob(Job(server.Url("/{spring,summer}/[1-2].jpg")));
    EXPECT_EQ(FolderNames(),
              (std::vector<std::string>{"1 (2).jpg", "1.jpg", "2 (2).jpg", "2.jpg"}));

    testing::TempTree other;
    DownloadJob job = Job(server.Url("/{spring,summer}/[1-2].jpg"));
    job.folder = other.JobFolder();
    job.choices.namePattern = "#1_#2#3#0.jpg"; // "#3" and "#0" name no field
    RunDownloadJob(job);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(other.Root()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"spring_1#3#0.jpg", "spring_2#3#0.jpg",
                                               "summer_1#3#0.jpg", "summer_2#3#0.jpg"}));
}

// A field that cannot be read is refused with its place; curl refuses each of them too.
TEST(AddressGlob, AFieldThatCannotBeReadIsNamedWithItsPlace) {
    const struct {
        const char* address;
        size_t place;
    } cases[] = {
        {"http://h/p[1-].jpg", 11},     {"http://h/p[3-1].jpg", 11},
        {"http://h/p[1-5:0].jpg", 11},  {"http://h/p[1-3:5].jpg", 11},
        {"http://h/p[a-Z].jpg", 11},    {"http://h/p[a-z:0].jpg", 11},
        {"http://h/p[x].jpg", 11},      {"http://h/p[-1-3].jpg", 11},
        {"http://h/{a,b.jpg", 10},      {"http://h/{}.jpg", 10},
        {"http://h/{a,[1-2]}.jpg", 13}, {"http://h/a}.jpg", 11},
        {"http://h/a].jpg", 11},        {"http://h/<1..2>/x[2-1]", 18},
    };
    const bool curl = HaveCurl();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const std::string problem = NormaliseAddress(c.address).problem;
        EXPECT_TRUE(problem.starts_with("The address cannot be read at character " +
                                        std::to_string(c.place) + ": "))
            << problem;
        if (curl) { // curl's code for an address it cannot read
            EXPECT_EQ(
                std::system(("curl -s '" + std::string(c.address) + "' >/dev/null 2>&1").c_str()),
                3 << 8);
        }
    }
    // An IPv6 host and escaped brackets are no fields.
    for (const char* address : {"http://[::1]:8080/a.jpg", "http://h/a\\[1\\].jpg"})
        EXPECT_EQ(NormaliseAddress(address).problem, "") << address;
}

TEST(AddressGlob, NamesTakeTheValuesOfTheFields) {
    const std::vector<std::string> values{"a", "07", "z"};
    EXPECT_EQ(NameFromFields("file_#1_#2.jpg", values), "file_a_07.jpg");
    EXPECT_EQ(NameFromFields("#3#4#x##12", values), "z#4#x##12");
    EXPECT_EQ(NameFromFields("plain", {}), "plain");
}

} // namespace
} // namespace sorvane
