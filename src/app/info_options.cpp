/*
 * Walks the arguments from left to right and lets the first help or version option decide, even
 * after a file name: "a.txt -V --help" prints only the version. Either option yields exit code 0;
 * with neither, nothing is printed.
 */
#include "app/info_options.h"

#include <cstdio>
#include <string_view>

namespace morubira {

std::optional<int> AnswerInfoOption(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs("使い方: morubira [オプション] [ファイル]\n"
                       "もるびらパズルを作って解くウィンドウを開きます。\n"
                       "ファイルを指定すると、その問題か保存した対局をパズル実行で開きます。\n"
                       "\n"
                       "  -h, --help     この説明を表示して終わります\n"
                       "  -V, --version  バージョンを表示して終わります\n",
                       stdout);
            return 0;
        }
        if (arg == "--version" || arg == "-V") {
            std::printf("morubira %s\n", MORUBIRA_VERSION);
            return 0;
        }
    }
    return std::nullopt;
}

}  // namespace morubira
