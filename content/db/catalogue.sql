-- Sample textbook catalogue: two curricula over the three senior-high grades.
-- Covers are file names under resource/cover/ in the application folder.

INSERT INTO curriculum (id, name) VALUES
  (1, '青禾版'),
  (2, '远帆版');

INSERT INTO grade (id, name) VALUES
  (1, '高中一年级'),
  (2, '高中二年级'),
  (3, '高中三年级');

INSERT INTO book (id, curriculumId, gradeId, name, img, createTime, syncTime, sequence) VALUES
  (1, 1, 1, '青禾英语 必修一', 'qinghe-1.png', 1735660800, 1735660800, 1),
  (2, 1, 1, '青禾英语 必修二', 'qinghe-2.png', 1735660800, 1735660800, 1),
  (3, 1, 2, '青禾英语 必修三', 'qinghe-3.png', 1735660800, 1735660800, 2),
  (4, 1, 3, '青禾英语 选修一', 'qinghe-4.png', 1735660800, 1735660800, 3),
  (5, 2, 2, '远帆英语 高二上', 'yuanfan-1.png', 1735660800, 1735660800, 2),
  (6, 2, 3, '远帆英语 高三上', 'yuanfan-2.png', 1735660800, 1735660800, 3);

INSERT INTO unit (id, bookId, name, page, createTime, syncTime) VALUES
  (101, 1, 'Unit 1 School Life', 'P1-P8', 1735660800, 1735660800),
  (102, 1, 'Unit 2 My Family', 'P9-P16', 1735660800, 1735660800),
  (103, 1, 'Unit 3 Food and Health', 'P17-P24', 1735660800, 1735660800),
  (201, 2, 'Unit 1 Hobbies', 'P1-P8', 1735660800, 1735660800),
  (202, 2, 'Unit 2 Travel', 'P9-P16', 1735660800, 1735660800),
  (301, 3, 'Unit 1 Festivals', 'P1-P10', 1735660800, 1735660800),
  (302, 3, 'Unit 2 Sports', 'P11-P20', 1735660800, 1735660800),
  (401, 4, 'Unit 1 Science and Nature', 'P1-P10', 1735660800, 1735660800),
  (402, 4, 'Unit 2 Careers', 'P11-P20', 1735660800, 1735660800),
  (501, 5, 'Unit 1 The Weather', 'P1-P9', 1735660800, 1735660800),
  (502, 5, 'Unit 2 Shopping', 'P10-P18', 1735660800, 1735660800),
  (503, 5, 'Unit 3 Helping Others', 'P19-P27', 1735660800, 1735660800),
  (601, 6, 'Unit 1 Books and Reading', 'P1-P10', 1735660800, 1735660800),
  (602, 6, 'Unit 2 The Future', 'P11-P20', 1735660800, 1735660800);
