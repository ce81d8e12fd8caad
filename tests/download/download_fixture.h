// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "download/download_job.h"
#include "download/job_address.h"
#include "results/column_sets.h"
#include "support/http_server.h"
#include "support/temp_tree.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace sorvane {

// A Download job against a real server on 127.0.0.1, saving into a temporary folder.
class DownloadTest : public ::testing::Test {
protected:
    DownloadTest() { list.InstallColumns(ColumnSetFor(JobMode::Download)); }

    // The job the window would post for the URL box text typed (a path on the server).
    DownloadJob Job(const std::string& typed) {
        const JobAddress address = NormaliseAddress(typed);
        DownloadJob job{.list = list,
                        .progress = progress,
                        .log = log,
                        .running = running,
                        .folder = folder.JobFolder()};
        job.addressPattern = address.addressPattern;
        job.fileNamePattern = address.fileNamePattern;
        job.rangeText = address.range.rangeText;
        job.rangeBegin = address.range.rangeBegin;
        job.rangeEnd = address.range.rangeEnd;
        job.padWidth = address.range.padWidth;
        job.http.caFile = server.CertificateFile();
        job.http.retryBase = std::chrono::milliseconds(10); // tries come soon in a test
        return job;
    }

    void Run(const std::string& path) { RunDownloadJob(Job(server.Url(path))); }

    std::string Cell(int row, int column) const { return list.Cell(row, column); }
    StatusLight Light(int row) const { return list.Light(row); }
    // The row's status word and reason as a case states them: "failed: HTTP 404 Not Found",
    // or the word alone when the reason is empty.
    std::string Outcome(int row) const {
        const Row copy = list.CopyRows(row, 1).at(0);
        const std::string word(StatusWord(copy.status));
        return copy.Reason().empty() ? word : word + ": " + std::string(copy.Reason());
    }

    // Each row's name, with " (red)" after those that did not end green.
    std::vector<std::string> RowNames() const {
        std::vector<std::string> names;
        for (int row = 0; row < list.RowCount(); ++row)
            names.push_back(list.Cell(row, 0) +
                            (list.Light(row) == StatusLight::Green ? "" : " (red)"));
        return names;
    }

    // The names in the save folder, temporary files included.
    std::vector<std::string> FolderNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Root()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Waits, with a bound, until done() holds.
    template <typename Done> static bool WaitFor(Done&& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    testing::TestServer server;
    testing::TempTree folder;
    ResultList list;
    DownloadProgress progress;
    ActivityLog log;
    std::atomic<bool> running{true};
};

} // namespace sorvane
