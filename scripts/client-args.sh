# Sourced by run.sh and sample-world.sh with the client's arguments: edition is
# the token 1tov1 unless they name another one (then nothing), and client_args
# the edition followed by the arguments.
edition=(1tov1)
for arg in "$@"; do
  case "$arg" in
    1tov1|1vyk1|1gld1|2tov2|1eve1|1pk1) edition=() ;;
  esac
done
client_args=("${edition[@]}" "$@")
