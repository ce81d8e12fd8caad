# Sourced by the benchmarks: make_find_tree FOLDER makes 200,000 empty files in 2,000 folders.
make_find_tree() {
    local tree=$1
    echo "Making 200,000 files in 2,000 folders under $tree ..."
    for folder in $(seq -w 1 2000); do
        mkdir "$tree/d$folder"
        (cd "$tree/d$folder" && touch f{001..100})
    done
}
