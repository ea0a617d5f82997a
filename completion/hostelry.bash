# bash completion for hostelry: its options, the words their values take,
# and directories for --data-dir and --init-data.
_hostelry() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=""
  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
  local options="--seed --class --size --locality --time --data-dir --then --save-to --print --format
    --color --count --grid-px --front-matter --check-data --init-data --help --version"
  # "--name=value" completes the value after the "=".
  if [[ $cur == --*=* ]]; then
    prev=${cur%%=*}
    cur=${cur#*=}
  fi
  local words=""
  case $prev in
    --class) words="low middle high" ;;
    --size) words="small medium large very-large" ;;
    --locality) words="no-locale volokon kaledia greycloak allacia vallachai tarkhe farhaven drekmir" ;;
    --time) words="prime tierce sext nones vespers compline matins" ;;
    --format) words="text markdown ansi json" ;;
    --color) words="auto always never" ;;
    --then) words="entrance layout food lodging gossip class size locality time new-inn" ;;
    --data-dir | --init-data)
      COMPREPLY=($(compgen -d -- "$cur"))
      return
      ;;
    --save-to)
      COMPREPLY=($(compgen -f -- "$cur"))
      return
      ;;
    --seed | --count | --grid-px) return ;;
  esac
  if [[ -n $words ]]; then
    COMPREPLY=($(compgen -W "$words" -- "$cur"))
    return
  fi
  COMPREPLY=($(compgen -W "$options" -- "$cur"))
}
complete -o filenames -F _hostelry hostelry
