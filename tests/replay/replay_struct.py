#!/usr/bin/env python3
"""A replay file reader and writer of its own, built on struct, for the byte
layout tests: it never shares code with the client.

  replay_struct.py read FILE       prints "key value" lines
  replay_struct.py write FILE ID   writes a small file with the given file id
                                   (hex, as the 4 bytes in file order)
"""
import struct
import sys

BASE_SHIFT = 3
MULT_SHIFT = 7


def scramble(data, date_word, time_word):
    out = bytearray(data)
    base = date_word >> BASE_SHIFT
    mult = time_word >> MULT_SHIFT
    for i in range(len(out) // 4):
        (word,) = struct.unpack_from('<I', out, 4 * i)
        key = ((base + i + 1) * mult) & 0xFFFFFFFF
        struct.pack_into('<I', out, 4 * i, word ^ key)
    return bytes(out)


def tlv(tag, data=b''):
    return struct.pack('<HI', tag, len(data)) + data


def read(path):
    data = open(path, 'rb').read()
    print('size', len(data))
    print('text', data[:100].hex())
    file_id, date_word, time_word = struct.unpack_from('<III', data, 100)
    print('id', data[100:104].hex())
    print('date', date_word)
    print('time', time_word)
    table = {}
    for n in range(26):
        cid, size, off = struct.unpack_from('<Hii', data, 112 + 10 * n)
        if cid > 25:
            print('marker', n, cid)
            break
        if cid:
            table[cid] = (size, off)
            print('chunk', cid, size, off)
    size, off = table[2]
    info = scramble(data[off:off + size], date_word, time_word)
    pos = 0
    while pos + 6 <= len(info):
        tag, length = struct.unpack_from('<HI', info, pos)
        value = info[pos + 6:pos + 6 + length]
        pos += 6 + length
        if length == 4:
            print('info', tag, struct.unpack('<i', value)[0])
        elif tag == 964:
            print('info', tag, value.rstrip(b'\0').decode('latin-1'))
        elif tag == 965:
            print('info', tag, value[:16].rstrip(b'\0').decode('latin-1'), struct.unpack_from('<i', value, 16)[0])
        else:
            print('info', tag, value.hex())
    for cid in sorted(table):
        if cid > 2:
            size, off = table[cid]
            print('body', cid, scramble(data[off:off + size], date_word, time_word).hex())
    pos = table[1][1] if 1 in table else len(data)
    while pos + 10 <= len(data):
        frames, ms, length = struct.unpack_from('<iiH', data, pos)
        packet = scramble(data[pos + 10:pos + 10 + length], date_word, time_word)
        print('record', frames, ms, length, packet.hex())
        pos += 10 + length


def write(path, file_id_hex, navigation=None):
    """navigation: the bytes of chunk 24, placed after the packet records."""
    date_word = 2026 | (12 << 16) | (16 << 24)
    time_word = (17 << 8) | (5 << 16) | (30 << 24)
    info = tlv(950)
    for tag, value in ((961, 1), (962, 10002), (963, 1)):
        info += tlv(tag, struct.pack('<i', value))
    info += tlv(964, b'Ayla'.ljust(64, b'\0'))
    info += tlv(965, b'prontera'.ljust(16, b'\0') + struct.pack('<i', 0))
    for tag, value in ((966, 0), (967, 150), (968, 180), (969, 4), (970, 2500), (971, 2)):
        info += tlv(tag, struct.pack('<i', value))
    packets = [struct.pack('<HIB', 0x0080, 7, 1), struct.pack('<HIB', 0x0080, 8, 2)]
    records = b''
    for i, packet in enumerate(packets):
        records += struct.pack('<iiH', i, 1000 * (i + 1), len(packet)) + scramble(packet, date_word, time_word)
    info_off = 372
    info += tlv(972, struct.pack('<i', 0))
    info += tlv(973, bytes([1] * 30))
    info += tlv(960, bytes.fromhex(file_id_hex))
    info += tlv(951)
    packet_off = info_off + len(info)
    end = packet_off + len(records)
    info = info.replace(tlv(972, struct.pack('<i', 0)), tlv(972, struct.pack('<i', end)))
    body = scramble(info, date_word, time_word)
    table = bytearray(260)
    struct.pack_into('<Hii', table, 10, 1, 0, packet_off)
    struct.pack_into('<Hii', table, 20, 2, len(info), info_off)
    struct.pack_into('<Hii', table, 250, 111, 0, 0)
    tail = b''
    if navigation:
        struct.pack_into('<Hii', table, 240, 24, len(navigation), end)
        tail = scramble(navigation, date_word, time_word)
    header = bytearray(100)
    out = bytes(header) + bytes.fromhex(file_id_hex) + struct.pack('<II', date_word, time_word) + bytes(table)
    open(path, 'wb').write(out + body + records + tail)


def navigation_block():
    """A navigation chunk: a map-cell result with its cell block, an NPC target, the walk ends."""
    def counted(text):
        return struct.pack('<H', len(text)) + text
    npc = struct.pack('<iiiii', 2, 101, 7, 50, 60) + counted(b'Kafra') + counted(b'') + counted(b'geffen')
    return (tlv(8000) + tlv(8002, b'\x01') + tlv(8012, struct.pack('<i', 2)) + tlv(8015, b'Kafra') +
            tlv(8006, struct.pack('<i', 0) + b'payon') + tlv(8024, struct.pack('<ii', 120, 95)) +
            tlv(8008, npc) + tlv(8021, struct.pack('<iiii', 1, 2, 30, 40)) + tlv(8001))


if __name__ == '__main__':
    if sys.argv[1] == 'read':
        read(sys.argv[2])
    elif sys.argv[1] == 'write-navigation':
        write(sys.argv[2], sys.argv[3], navigation_block())
    else:
        write(sys.argv[2], sys.argv[3])
