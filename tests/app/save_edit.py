#!/usr/bin/env python3
"""Reads and rewrites the secure records of a settings file the way the game stores them, so that tests
can hand the game a record that decrypts and passes its hash check but holds bad data.

  save_edit.py get FILE KEY          prints the decrypted value stored under KEY
  save_edit.py set FILE KEY          stores stdin (the new value text) under KEY, encrypted and hashed
  save_edit.py name KEY              prints the hashed name KEY is stored under

The key material is derived from assets/config/secure_store.json (PBKDF2-HMAC-SHA1, 1000 rounds);
AES-256-CBC goes through the openssl command.
"""
import base64
import hashlib
import json
import os
import subprocess
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def material():
    with open(os.path.join(ROOT, "assets", "config", "secure_store.json"), encoding="utf-8") as f:
        config = json.load(f)
    salt = bytes.fromhex(config["pbkdf2Salt"])
    key_salt = base64.b64encode(hashlib.pbkdf2_hmac("sha1", config["keyNamePassphrase"].encode(), salt, 1000, 16))
    cipher = hashlib.pbkdf2_hmac("sha1", config["cipherPassphrase"].encode(), salt, 1000, 48)
    return key_salt.decode(), cipher[:32], cipher[32:]


def stored_name(key):
    key_salt, _, _ = material()
    return hashlib.md5((key + key_salt).encode()).hexdigest()


def aes(data, decrypt):
    _, key, iv = material()
    args = ["openssl", "enc", "-aes-256-cbc", "-K", key.hex(), "-iv", iv.hex()]
    if decrypt:
        args.append("-d")
    return subprocess.run(args, input=data, stdout=subprocess.PIPE, check=True).stdout


def main():
    command = sys.argv[1]
    if command == "name":
        print(stored_name(sys.argv[2]))
        return
    path, key = sys.argv[2], sys.argv[3]
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    name = stored_name(key)
    entry = next(e for e in doc["values"] if e.get("key") == name)
    if command == "get":
        plain = aes(base64.b64decode(entry["string"]), True).decode()
        sys.stdout.write(plain[:-32])
        return
    text = sys.stdin.read()
    plain = (text + hashlib.md5(text.encode()).hexdigest()).encode()
    entry["string"] = base64.b64encode(aes(plain, False)).decode()
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent="\t")
        f.write("\n")


main()
