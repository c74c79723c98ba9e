#!/usr/bin/env python3
"""Builds the pinyin picker's source list of syllable/character pairs.

Output: src/input/pinyin-source.gb2312, one GB2312 byte string of entries
"syllable SPACE character|" (for example "a 吖|a 阿|...|zuo 撮|"), with no line
breaks and nothing after the last "|".

Why this form: it is exactly the byte string InitPinYinTable() parses, so the
file that is reviewed and tested is the file the station loads, with no
conversion at start-up. It is compiled into the program as a Qt resource, which
keeps the build free of Unihan and Python. A generated C++ source would hold the
same 57 KB as escaped bytes that nobody can read; this file can be read with
`iconv -f GB2312 -t UTF-8 src/input/pinyin-source.gb2312`.

Input: Unicode's Unihan database as Debian's unicode-data package ships it
(/usr/share/unicode/Unihan_*.txt.bz2; plain .txt files or Unihan.zip work too):
  OtherMappings  kGB0           which characters are in GB2312, and their bytes
  Readings       kMandarin      the usual reading(s), most common first
                 kXHC1983       further readings of the Xiandai Hanyu Cidian
                 kHanyuPinyin   rarer readings, used only where a syllable is short
                 kHanyuPinlu    how often each reading occurs in running text
  DictionaryLikeData kFrequency how common a character is (1 most, 5 least)
  IRGSources     kTotalStrokes, kRSUnicode   the order inside a syllable

The syllables, their order and the number of characters under each are fixed
(SYLLABLES below): the picker's pages and the readers' habits depend on them.
Unihan decides which characters fill each syllable:

1. Each syllable takes its characters from kMandarin and kXHC1983, best first:
   the character's first kMandarin reading, then its other kMandarin readings,
   then kXHC1983; within that, the reading's kHanyuPinlu count, then kFrequency.
   Where these give too few, kHanyuPinyin readings fill up.
2. Unihan leaves two syllables short, and readings of our own fill them
   (EXTRA_READINGS): "nue" has only 疟 and 虐, so 谑 joins them, the character
   that carries 虐 as its sound component and is widely read nüè; "q" is no
   Mandarin syllable at all, so it holds 去, the most frequent character of
   any q- syllable by kHanyuPinlu, as a one-letter shortcut.
3. The table has 6,722 distinct characters, 477 of them under more than one
   syllable. Step 1 gives more distinct characters and fewer shared ones, so
   the rarest characters that stand under one syllable only (GB2312 level 2
   first, then no kFrequency, no kHanyuPinlu, most strokes) give their place to
   a kMandarin/kXHC1983 reading of a character that is already in the table,
   one exchange at a time, until both figures hold.
4. Inside a syllable the characters stand by total strokes, then radical, then
   residual strokes, then code point. PINS hold the characters whose place
   readers and tests rely on; they are kept and stand at the given position
   even where Unihan would order or choose otherwise.

Usage:
  gen-pinyin-source.py [--unihan DIR] [--output FILE]   write the list
  gen-pinyin-source.py [--unihan DIR] --check FILE      compare; 0 same, 1 differs
  --explain lists the exchanges of step 3 and the characters left out.
Both exit with 77 when Unihan is not installed (CTest counts that as skipped).
"""

import argparse
import bz2
import collections
import io
import os
import re
import sys
import unicodedata
import zipfile

SKIP = 77

# Syllable and number of characters, in stored (ascending byte) order.
SYLLABLES = """
a 7, ai 23, an 20, ang 3, ao 24, ba 26, bai 12, ban 21, bang 14, bao 27, bei 27, ben 9, beng 9,
bi 57, bian 27, biao 15, bie 5, bin 16, bing 14, bo 37, bu 20, ca 4, cai 11, can 13, cang 6, cao 9,
ce 6, cen 3, ceng 4, cha 23, chai 8, chan 27, chang 27, chao 15, che 9, chen 22, cheng 29, chi 39,
chong 14, chou 17, chu 28, chuai 6, chuan 13, chuang 7, chui 9, chun 10, chuo 6, ci 19, cong 12,
cou 4, cu 12, cuan 8, cui 15, cun 6, cuo 15, da 18, dai 22, dan 27, dang 12, dao 18, de 6, dei 1,
deng 14, di 39, dia 1, dian 25, diao 14, die 16, ding 19, diu 2, dong 19, dou 13, du 25, duan 9,
dui 9, dun 17, duo 21, e 33, ei 1, en 3, er 14, fa 10, fan 24, fang 17, fei 29, fen 21, feng 21,
fo 1, fou 2, fu 84, ga 13, gai 12, gan 24, gang 13, gao 19, ge 37, gei 1, gen 6, geng 12, gong 20,
gou 22, gu 43, gua 12, guai 4, guan 20, guang 7, gui 30, gun 7, guo 19, ha 4, hai 13, han 30,
hang 10, hao 21, he 29, hei 2, hen 4, heng 9, hong 17, hou 15, hu 47, hua 14, huai 7, huan 29,
huang 25, hui 40, hun 11, huo 21, ji 109, jia 37, jian 69, jiang 24, jiao 47, jie 46, jin 34,
jing 41, jiong 4, jiu 27, ju 55, juan 16, jue 31, jun 16, ka 7, kai 13, kan 14, kang 10, kao 8,
ke 35, ken 5, keng 3, kong 7, kou 9, ku 12, kua 6, kuai 11, kuan 3, kuang 16, kui 28, kun 11, kuo 7,
la 14, lai 12, lan 22, lang 14, lao 20, le 8, lei 20, leng 5, li 78, lia 1, lian 26, liang 18,
liao 21, lie 13, lin 25, ling 28, liu 23, lo 1, long 18, lou 16, lu 44, luan 11, lue 3, lun 8,
luo 29, lv 21, m 2, ma 16, mai 9, man 19, mang 10, mao 26, me 1, mei 29, men 7, meng 20, mi 29,
mian 15, miao 16, mie 6, min 16, ming 13, miu 2, mo 36, mou 9, mu 24, n 1, na 12, nai 11, nan 9,
nang 5, nao 13, ne 5, nei 4, nen 2, neng 1, ni 22, nian 14, niang 2, niao 6, nie 14, nin 2, ning 10,
niu 8, nong 6, nou 1, nu 7, nuan 1, nue 3, nuo 9, nv 4, o 3, ou 12, pa 12, pai 10, pan 18, pang 11,
pao 12, pei 15, pen 3, peng 18, pi 45, pian 13, piao 14, pie 4, pin 10, ping 14, po 20, pou 3,
pu 27, q 1, qi 74, qia 7, qian 45, qiang 21, qiao 28, qie 15, qin 24, qing 25, qiong 9, qiu 25,
qu 35, quan 21, que 11, qun 4, ran 7, rang 7, rao 6, re 4, ren 17, reng 2, ri 1, rong 15, rou 6,
ru 20, ruan 3, rui 8, run 2, ruo 4, sa 8, sai 6, san 8, sang 6, sao 10, se 7, sen 1, seng 1,
sha 20, shai 4, shan 37, shang 14, shao 19, she 20, shei 1, shen 29, sheng 17, shi 68, shou 14,
shu 45, shua 3, shuai 6, shuan 4, shuang 5, shui 5, shun 4, shuo 10, si 35, song 16, sou 14,
su 22, suan 4, sui 19, sun 8, suo 17, ta 20, tai 18, tan 27, tang 26, tao 18, te 5, tei 1, teng 5,
ti 24, tian 15, tiao 16, tie 5, ting 18, tong 24, tou 6, tu 16, tuan 5, tui 8, tun 9, tuo 25,
wa 11, wai 3, wan 29, wang 15, wei 61, wen 15, weng 5, wo 17, wu 56, xi 77, xia 22, xian 48,
xiang 30, xiao 30, xie 42, xin 18, xing 22, xiong 8, xiu 19, xu 35, xuan 27, xue 11, xun 32,
ya 30, yan 67, yang 25, yao 35, ye 24, yi 110, yin 35, ying 39, yo 3, yong 25, you 42, yu 95,
yuan 35, yue 18, yun 25, za 8, zai 9, zan 11, zang 7, zao 15, ze 15, zei 1, zen 2, zeng 9, zha 28,
zhai 12, zhan 21, zhang 24, zhao 19, zhe 20, zhei 1, zhen 32, zheng 23, zhi 80, zhong 17, zhou 24,
zhu 50, zhua 3, zhuai 2, zhuan 11, zhuang 11, zhui 10, zhun 5, zhuo 22, zi 38, zong 11, zou 9,
zu 11, zuan 6, zui 8, zun 5, zuo 19
"""

DISTINCT_CHARACTERS = 6722
SHARED_CHARACTERS = 477

# syllable: (position from 0, characters that stand there in this order)
PINS = {
    'a': [(0, '吖阿呵啊腌锕嗄')],
    'an': [(0, '厂广安犴岸按俺案桉氨')],
    'ang': [(0, '昂肮盎')],
    'bu': [(10, '捕逋部钸埠晡堡瓿簿醭')],
    'de': [(0, '地底的得锝德')],
    'lv': [(0, '吕驴侣律闾捋旅虑偻率')],
    'shi': [(0, '十士尸什氏世仕史失市')],
    'yi': [(0, '一乙义亿已弋刈忆艺仡')],
    'zhong': [(0, '中仲众忪忠终肿盅种重')],
    'zhu': [(0, '主术伫朱竹住助苎侏拄')],
    'zhuang': [(0, '壮妆庄状奘桩装僮幢撞')],
    'zuo': [(0, '左佐作坐阼怍昨柞祚胙'), (17, '嘬撮')],
}

# Characters that stand under more than one syllable and must keep doing so.
SHARED = {'阿': ('a', 'e'), '的': ('de', 'di'), '行': ('hang', 'heng', 'xing')}

# Readings Unihan does not give, for syllables it leaves short (see step 2 above).
EXTRA_READINGS = {'nue': '谑', 'q': '去'}


class Unihan:
    FIELDS = {
        'OtherMappings': {'kGB0'},
        'Readings': {'kMandarin', 'kXHC1983', 'kHanyuPinyin', 'kHanyuPinlu'},
        'DictionaryLikeData': {'kFrequency'},
        'IRGSources': {'kTotalStrokes', 'kRSUnicode'},
    }

    def __init__(self, folder):
        self.fields = collections.defaultdict(dict)
        zip_path = os.path.join(folder, 'Unihan.zip')
        archive = zipfile.ZipFile(zip_path) if os.path.exists(zip_path) else None
        for name, wanted in self.FIELDS.items():
            for line in self._lines(folder, archive, 'Unihan_%s.txt' % name):
                if line.startswith('#') or not line.strip():
                    continue
                code, field, value = line.rstrip('\n').split('\t', 2)
                if field in wanted:
                    self.fields[field][chr(int(code[2:], 16))] = value

    @staticmethod
    def _lines(folder, archive, file_name):
        path = os.path.join(folder, file_name)
        if os.path.exists(path):
            return open(path, encoding='utf-8')
        if os.path.exists(path + '.bz2'):
            return bz2.open(path + '.bz2', 'rt', encoding='utf-8')
        if archive is not None:
            return io.TextIOWrapper(archive.open(file_name), encoding='utf-8')
        raise FileNotFoundError(path)

    @staticmethod
    def present(folder):
        def have(name):
            path = os.path.join(folder, 'Unihan_%s.txt' % name)
            return os.path.exists(path) or os.path.exists(path + '.bz2')
        return os.path.exists(os.path.join(folder, 'Unihan.zip')) or all(map(have, Unihan.FIELDS))


def syllable_of(reading):
    """Toneless syllable: ü is "v" in lv and nv, "u" everywhere else (lue, nue, ju...)."""
    letters = ''.join(ch for ch in unicodedata.normalize('NFD', reading.lower())
                      if not unicodedata.combining(ch) or ch == '\u0308')
    letters = unicodedata.normalize('NFC', letters)
    if letters in ('lü', 'nü'):
        return letters[0] + 'v'
    return letters.replace('ü', 'u')


def dictionary_readings(value):
    """Readings of a kXHC1983 or kHanyuPinyin value ("0224.040:de 0231.060:dí")."""
    return [r for entry in value.split() for r in entry.split(':', 1)[1].split(',')]


class Character:
    def __init__(self, ch, u):
        gb0 = u.fields['kGB0'][ch]
        self.ch = ch
        self.level_one = int(gb0[:2]) <= 55
        self.gb = bytes([0xA0 + int(gb0[:2]), 0xA0 + int(gb0[2:])])
        self.mandarin = [syllable_of(r) for r in u.fields['kMandarin'].get(ch, '').split()]
        self.xhc = {syllable_of(r) for r in dictionary_readings(u.fields['kXHC1983'].get(ch, ''))}
        self.hanyu = {syllable_of(r) for r in dictionary_readings(u.fields['kHanyuPinyin'].get(ch, ''))}
        self.pinlu = collections.Counter()
        for reading, count in re.findall(r'(\S+?)\((\d+)\)', u.fields['kHanyuPinlu'].get(ch, '')):
            self.pinlu[syllable_of(reading)] += int(count)
        self.frequency = int(u.fields['kFrequency'].get(ch, 6))
        radical, residual = u.fields['kRSUnicode'][ch].split()[0].split('.')
        self.order = (int(u.fields['kTotalStrokes'][ch].split()[0]), int(radical.rstrip("'")),
                      int(residual), ord(ch))

    def tier(self, syllable):
        """0 first kMandarin reading, 1 other kMandarin, 2 kXHC1983, 3 kHanyuPinyin, None."""
        if self.mandarin[:1] == [syllable]:
            return 0
        if syllable in self.mandarin:
            return 1
        if syllable in self.xhc:
            return 2
        if syllable in self.hanyu:
            return 3
        return None

    def preference(self, syllable):
        return (self.tier(syllable), -self.pinlu[syllable], self.frequency, not self.level_one,
                self.order)

    def rarity(self):
        # Sorts the character that is best left out first.
        return (self.level_one, self.frequency < 6, sum(self.pinlu.values()) > 0,
                -self.order[0], -self.order[3])


def build(u, explain=None):
    chars = {ch: Character(ch, u) for ch, gb0 in u.fields['kGB0'].items() if int(gb0[:2]) >= 16}
    syllables = [(s, int(n)) for s, n in (item.split() for item in SYLLABLES.replace('\n', ' ').split(','))]
    pinned = {s: {ch for _, text in pins for ch in text} for s, pins in PINS.items()}

    # Step 1 and 2.
    by_syllable = collections.defaultdict(list)
    for c in chars.values():
        for s in set(c.mandarin) | c.xhc | c.hanyu:
            by_syllable[s].append(c)
    chosen = {}
    primaries = {}
    for s, n in syllables:
        ranked = sorted(by_syllable[s], key=lambda c: c.preference(s))
        primary = primaries[s] = [c for c in ranked if c.tier(s) <= 2]
        picks = [chars[ch] for ch in pinned.get(s, ())]
        picks += [c for c in primary if c.ch not in pinned.get(s, ())][:n - len(picks)]
        if len(picks) < n:
            picks += [c for c in ranked if c.tier(s) == 3][:n - len(picks)]
        if len(picks) < n and s in EXTRA_READINGS:
            picks += [chars[ch] for ch in EXTRA_READINGS[s]]
        if len(picks) != n:
            raise SystemExit('syllable %s: %d characters, %d wanted' % (s, len(picks), n))
        chosen[s] = picks

    # Step 3.
    def counts():
        return collections.Counter(c.ch for picks in chosen.values() for c in picks)

    def exchange(kind):
        count = counts()
        best = None
        for s, _ in syllables:
            if s in PINS:
                continue
            inside = {c.ch for c in chosen[s]}
            alone = [c for c in chosen[s] if count[c.ch] == 1]
            joining = [c for c in primaries[s] if c.ch not in inside
                       and (count[c.ch] == 1 if kind == 'new' else count[c.ch] > 1)]
            if not alone or not joining:
                continue
            out = min(alone, key=Character.rarity)
            into = joining[0]
            rank = (out.rarity(), into.preference(s))
            if best is None or rank < best[0]:
                best = (rank, s, out, into)
        if best is None:
            raise SystemExit('no exchange left to reach the character figures')
        _, s, out, into = best
        chosen[s] = [into if c is out else c for c in chosen[s]]
        if explain:
            print('%s: %s leaves, %s joins' % (s, out.ch, into.ch), file=explain)

    while True:
        count = counts()
        distinct = len(count)
        shared = sum(1 for v in count.values() if v > 1)
        if distinct == DISTINCT_CHARACTERS and shared == SHARED_CHARACTERS:
            break
        if distinct <= DISTINCT_CHARACTERS:
            raise SystemExit('figures out of reach: %d distinct, %d shared' % (distinct, shared))
        # A newly shared character lowers the distinct count and raises the shared one;
        # one already shared lowers the distinct count alone.
        exchange('new' if shared < SHARED_CHARACTERS else 'shared')

    # Step 4.
    entries = []
    for s, _ in syllables:
        run = sorted((c for c in chosen[s] if c.ch not in pinned.get(s, ())), key=lambda c: c.order)
        for position, text in PINS.get(s, ()):
            run[position:position] = [chars[ch] for ch in text]
        entries += [(s, c) for c in run]

    if explain:
        left_out = sorted(set(chars) - {c.ch for _, c in entries}, key=lambda ch: chars[ch].gb)
        print('not in the table:', ' '.join(left_out), file=explain)
    for ch, where in SHARED.items():
        if tuple(s for s, c in entries if c.ch == ch) != where:
            raise SystemExit('%s should stand under %s' % (ch, ', '.join(where)))
    return b''.join(s.encode('ascii') + b' ' + c.gb + b'|' for s, c in entries)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--unihan', default='/usr/share/unicode', help='folder holding Unihan')
    parser.add_argument('--output', default=os.path.join(here, '..', 'src', 'input', 'pinyin-source.gb2312'))
    parser.add_argument('--check', metavar='FILE', help='compare with FILE instead of writing')
    parser.add_argument('--explain', action='store_true',
                        help='list the exchanges of step 3 and the characters left out')
    args = parser.parse_args()

    if not Unihan.present(args.unihan):
        print('Unihan not found in %s (Debian package unicode-data); nothing generated'
              % args.unihan, file=sys.stderr)
        return SKIP
    data = build(Unihan(args.unihan), sys.stderr if args.explain else None)
    if args.check:
        with open(args.check, 'rb') as f:
            if f.read() != data:
                print('%s differs from what %s generates; rerun it' % (args.check, sys.argv[0]),
                      file=sys.stderr)
                return 1
        return 0
    with open(args.output, 'wb') as f:
        f.write(data)
    return 0


if __name__ == '__main__':
    sys.exit(main())
